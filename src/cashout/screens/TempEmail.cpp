/*
 * Builds a masked address once, in the constructor, by joining single characters from GetMix with
 * a random domain. Every draw goes through the one generator held by reference, which must outlive
 * the object.
 */
#include "cashout/screens/TempEmail.h"

#include <cctype>

#include "game/GameManager.h"
#include "platform/engine/Random.h"

namespace bs {

TempEmail::TempEmail() : TempEmail(GameManager::Rng()) {}

TempEmail::TempEmail(Random& random) : random_(random) {
  UserID = GetMix(7) + GetMix(7) + "****" + GetMix(7);
  UserID += emailEnd[static_cast<std::size_t>(random_.Range(0, static_cast<int>(emailEnd.size())))];
  UserID += ' ';
}

std::string TempEmail::GetMix(int type) {
  // A uniformly drawn position of first..last, both included.
  const auto pick = [this](int first, int last) {
    // The integer Range leaves out its upper bound, hence the + 1: pick(0, 9) can return the "9"
    // at position 9.
    return str[static_cast<std::size_t>(random_.Range(first, last + 1))];
  };
  const auto upper = [](char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  };
  const auto lower = [](char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  };
  switch (type) {
    case 1:
      return std::string(1, pick(0, 9));
    case 2:
      return std::string(1, pick(10, 35));
    case 3:
      return std::string(1, pick(36, 61));
    case 4:
      return std::string(1, pick(10, 61));
    case 5:
      return std::string(1, pick(0, 35));
    case 6:
      return std::string(1, upper(pick(0, 35)));
    case 7:
      // Lower-casing folds both alphabets together, so most letters have two positions and each
      // digit one: 10 and 36 both give "a". Position 61 is not drawn, which leaves "z" only
      // position 35.
      return std::string(1, lower(pick(0, 60)));
    default:
      return std::string(1, pick(0, 60));
  }
}

}  // namespace bs
