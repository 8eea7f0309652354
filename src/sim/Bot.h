#pragma once

#include <optional>
#include <string>

#include "platform/engine/Node.h"
#include "sim/SimOptions.h"
#include "sim/SimRecord.h"

namespace bs {

class GameHost;
class GameManager;
class Input;
class ScrollRect;

// The player of a simulated run. Asked whenever its last inputs have run, it looks at the game
// and answers with the next lines of an automation script (the same commands a script file
// holds, so its inputs replay through `billstack --headless`), always ending with one that lets
// time pass. In order of precedence it:
// - lets a rewarded video or an interstitial play;
// - reads the idle wheel for kWheelReadingSeconds, spins it, reads the character and presses
//   take or pay (declining) or the second option (accepting);
// - closes a popup of the reward layer kReactionSeconds after it covers the game, as a player
//   who declines it would (its close button, which is what Escape presses), or takes its best
//   ad offer (accepting);
// - buys what its strategy picks, through the panel's entrance, a scroll of the list when the
//   row is out of view, and the row's price button; closes the panel when nothing more is due;
// - with the safe box in use, collects it when full (accepting: doubles it by a video once half
//   full, which pays the capacity) and buys treasures by the same strategy;
// - accepting, starts the double and the auto boost whenever they are idle (a video that starts
//   no boost makes it close the popup and leave that boost for kBoostPauseSeconds);
// - swipes the stack (press, drag up, release) at the asked rate.
class Bot {
 public:
  // Seconds from a popup covering the game to the bot's press on it.
  static constexpr double kReactionSeconds = 1.0;
  // Seconds the bot reads the wheel before spinning, and the character before choosing.
  static constexpr double kWheelReadingSeconds = 3.0;
  // The longest wait between two looks at the game while nothing else is due.
  static constexpr double kLookSeconds = 0.5;
  // How long the bot leaves a boost alone after a video that did not start it.
  static constexpr double kBoostPauseSeconds = 60;
  // How long the bot waits, with nothing else on the screen, for a boost whose video it watched.
  static constexpr double kBoostPatienceSeconds = 5;

  Bot(GameHost& host, const SimOptions& options, SimRecord& record);

  // The script text to run at `frame`; none of its waits runs past `endFrame`.
  std::string Next(long frame, long endFrame);

 private:
  struct Choice {
    Catalogue catalogue = Catalogue::Business;
    int index = -1;
    std::string price;
    double ratio = 0;  // gain per second per unit of price (best-ratio)
  };
  struct Panel {
    const char* entrance;
    const char* close;
    Node* view = nullptr;
  };

  std::string Wait(long frame, long endFrame, long frames) const;
  std::string Tap(const std::string& path);
  // The node covering the stack's centre, or nullptr when a press there reaches the stack.
  Node* Cover() const;
  std::optional<std::string> HandleCover(Node* cover, long frame, long endFrame);
  std::optional<std::string> HandleWheel(long frame, long endFrame);
  std::optional<std::string> HandleUpgrades(long frame, long endFrame);
  std::optional<std::string> HandleSafeBox(long frame, long endFrame);
  std::optional<std::string> HandleBoosts(long frame, long endFrame);
  std::string Swipe(long frame, long endFrame);

  std::optional<Choice> Pick() const;
  void Consider(const Choice& candidate, std::optional<Choice>& best) const;
  Panel PanelOf(Catalogue catalogue) const;
  std::optional<Catalogue> OpenPanel() const;
  // The script lines that bring the row's price button into the list's view, or a tap on it.
  std::string Reach(Catalogue catalogue, int index, long frame, long endFrame);
  bool Pressable(const std::string& path) const;
  bool SafeBoxDue() const;

  GameHost& host_;
  const SimOptions& options_;
  SimRecord& record_;
  long framesPerLook_;
  double nextSwipeFrame_ = 0;

  // The popup being handled and when it first covered the game.
  NodeRef cover_;
  std::string coverName_;
  long coverSince_ = 0;
  long stuckSince_ = -1;
  bool stuckReported_ = false;
  // The wheel or character view being read and since when.
  int wheelStage_ = 0;  // 0 none, 1 wheel, 2 character
  long wheelSince_ = 0;
  // Scrolls made for the same row, so a row that never comes into view is given up on.
  std::string reaching_;
  int scrolls_ = 0;
  long giveUpUntil_ = -1;
  // A boost's get button pressed, the videos watched before it, and the earliest frame the
  // bot tries that boost again.
  struct BoostTry {
    bool pressed = false;
    int adsBefore = 0;
    long notBefore = 0;
    long settledSince = -1;  // the first look after the video with nothing covering the game
  };
  static constexpr int kBoosts = 2;
  BoostTry boostTries_[kBoosts];
  // The strategy picked a level whose panel cannot be opened yet.
  bool purchaseDue_ = false;
};

}  // namespace bs
