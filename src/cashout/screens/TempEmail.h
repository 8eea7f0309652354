#pragma once

#include <array>
#include <string>
#include <string_view>

namespace bs {

class Random;

// One invented, partly masked e-mail address of another player, for the withdrawal notices and
// the winner marquee: two characters, "****", one character, a mail domain and a trailing space
// ("k3****x@gmail.com ").
class TempEmail {
 public:
  // Domains of widely used free mail providers, each with its at sign.
  static constexpr std::array<std::string_view, 8> emailEnd = {
      "@gmail.com", "@yahoo.com",  "@outlook.com", "@hotmail.com",
      "@aol.com",   "@icloud.com", "@mail.com",    "@gmx.com"};
  // 62 characters: digits at 0..9, lower case at 10..35, upper case at 36..61. The doubled "g"
  // (and no "j") is how the alphabet has always read; the masks keep it.
  static constexpr std::string_view str =
      "0123456789abcdefghigklmnopqrstuvwxyzABCDEFGHIGKLMNOPQRSTUVWXYZ";

  std::string UserID;
  std::string Amount;
  std::string Date;
  std::string Share;

  // Draws the address from the game's random numbers.
  TempEmail();
  explicit TempEmail(Random& random);

  // One random character as text. 1 a digit, 2 a lower-case letter, 3 an upper-case letter, 4 a
  // letter, 5 a digit or lower-case letter, 6 one of positions 0..35 upper-cased, 7 one of
  // positions 0..60 lower-cased, any other type one of positions 0..60.
  std::string GetMix(int type);

 private:
  Random& random_;
};

}  // namespace bs
