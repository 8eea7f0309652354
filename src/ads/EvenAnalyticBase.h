#pragma once

#include <string>
#include <vector>

#include "ads/CashOutEvenData.h"

namespace bs {

// Counts one kind of ad or game moment and sends one analytics event each time the count reaches
// a new step of its list: once ever (send1), once per day for the day's count (send2), once per
// day during the player's first 24 hours for the lifetime count (send3).
//
// The three counters of a family share one stored record, but each keeps its own copy from the
// moment it was created and writes its copy back after every count.
class EvenAnalyticBase {
 public:
  virtual ~EvenAnalyticBase() = default;

  // Loads the family's record, or starts one (counts 0, time now), and stores it.
  void Init();
  std::string getMyTag() const { return fxTag + meTag; }
  bool addTime(double a);

  // The event of step index i: fxTag + meTag + the step with at least four digits + meTagEnd.
  std::string EventName(std::size_t index) const;
  const CashOutEvenData& data() const { return myData; }

  static const std::vector<int>& AdSteps();
  static const std::vector<int>& GameSteps();

 protected:
  EvenAnalyticBase(std::string meTag, std::string meTagEnd, bool send1, bool send2, bool send3,
                   const std::vector<int>& fixTL);

  std::string playerPrefsTag = "CashOutCheck";
  std::string fxTag;
  std::string meTag;
  std::string meTagEnd;
  bool send1 = false;
  bool send2 = false;
  bool send3 = false;
  CashOutEvenData myData;
  std::vector<int> fixTL;

 private:
  std::string RecordKey() const { return playerPrefsTag + getMyTag(); }
  // The index of the highest step reached by `count`, or -1 below the first.
  int HighestStep(double count) const;
  void SendOnce(int index);
  void SendOncePerDay(int index, const std::string& today);
};

}  // namespace bs
