/*
 * Writes the input and the kept script lines of a run to a text file, in script form. The
 * constructor opens the file and writes the header; Attach then installs callbacks on the host's
 * input and on the script. Both callbacks pass through At, which names the frame, before Write
 * puts down the line itself. Detach closes the recording and goes through the raw pointers from
 * Attach, so it has to run while the host and the script still exist.
 */
#include "app/SessionRecorder.h"

#include <system_error>

#include "app/GameHost.h"
#include "app/ReplayScriptCommands.h"
#include "app/ScriptRunner.h"

namespace bs {

SessionRecorder::SessionRecorder(const std::filesystem::path& file, const Header& header) {
  std::error_code ec;
  // The error code is not looked at: a folder that could not be made shows up as a failed open
  // just below.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  out_.open(file, std::ios::binary | std::ios::trunc);
  if (!out_) {
    error_ = "cannot write " + file.string();
    return;
  }
  Write("# A recorded Billstack session. Replay it with");
  Write("#   billstack --headless --data-dir EMPTY_DIR" + header.flags + " --script " +
        file.filename().string());
  Write("# in the same time zone; the lines below restore the run's seed and start time.");
  Write("seed " + std::to_string(header.seed));
  Write("now " + FormatDateTime(header.now));
  Write(std::string("ads interstitial close ") + (header.window ? "by-hand" : "itself"));
}

SessionRecorder::~SessionRecorder() { Detach(); }

bool SessionRecorder::Kept(std::string_view command) {
  return command == "set pref" || command == "ads" || command == "ads interstitial" ||
         command == "ads interstitial close";
}

void SessionRecorder::Attach(GameHost& host, ScriptRunner* script) {
  host_ = &host;
  script_ = script;
  // The callbacks hold `this`, so they must be taken off again before the recorder is destroyed.
  host.input().SetListener([this](const Input::Event& e) { OnInput(e); });
  if (script) {
    script->SetLineListener([this](const ScriptRunner::Line& line, const ScriptHost& h) {
      if (!Kept(line.command)) return;
      At(h.framesRun());
      Write(line.text);
    });
  }
}

void SessionRecorder::Detach() {
  // Makes a second call harmless: after an explicit Detach the destructor finds no host and writes
  // no second closing line.
  if (!host_) return;
  // The run ends after this many frames: the replay runs them too, idle ones included.
  At(host_->framesRun());
  host_->input().SetListener(nullptr);
  if (script_) script_->SetLineListener(nullptr);
  host_ = nullptr;
  script_ = nullptr;
}

// Events of one frame share one heading: input at frames 0, 0 and 7 gives "at frame 0" once, then
// "at frame 7". lastFrame_ starts at -1 so that frame 0 gets its heading too.
void SessionRecorder::At(long frame) {
  if (frame == lastFrame_) return;
  lastFrame_ = frame;
  Write("at frame " + std::to_string(frame));
}

void SessionRecorder::OnInput(const Input::Event& e) {
  // What the game pushes for itself during a frame comes again in the replay.
  if (!host_ || host_->stepping()) return;
  At(host_->framesRun());
  auto point = [&](const char* verb) {
    Write(std::string(verb) + " " + ScriptNumber(e.pos.x) + " " + ScriptNumber(e.pos.y));
  };
  switch (e.kind) {
    case Input::Event::Kind::Pointer:
      switch (e.pointer) {
        case Input::PointerType::Down:
          point("press at");
          // Set by Down and cleared by Up, and kept between events because the word for a later
          // move depends on it.
          pointerDown_ = true;
          break;
        case Input::PointerType::Move:
        case Input::PointerType::Drag:
          // The game treats both alike; the word says whether the pointer was held.
          point(pointerDown_ ? "drag to" : "move to");
          break;
        case Input::PointerType::Up:
          point("release at");
          pointerDown_ = false;
          break;
      }
      break;
    case Input::Event::Kind::Key:
      if (std::optional<std::string_view> name = ScriptKeyName(e.key)) {
        Write("key down " + std::string(*name));
      } else {
        // Written as a comment, which the script parser skips, so the recording still loads with
        // such a key in it.
        Write("# a key the scripts have no name for (" + std::to_string(static_cast<int>(e.key)) +
              ") was pressed here");
      }
      break;
    case Input::Event::Kind::Text:
      Write("text " + ScriptString(e.text));
      break;
    case Input::Event::Kind::Composition:
      Write("compose " + std::to_string(e.cursor) + " " + ScriptString(e.text));
      break;
  }
}

void SessionRecorder::Write(const std::string& line) {
  // After a failed open or write the stream tests false and later lines are dropped; ok() tells
  // the caller.
  if (!out_) return;
  out_ << line << '\n';
  out_.flush();
}

}  // namespace bs
