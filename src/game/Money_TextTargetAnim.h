#pragma once

#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Sprite.h"

namespace bs {

class Image;
class Properties;

// One split-flap digit cell of the balance row. A flip lets the upper leaf (old digit) fall and
// the lower leaf (new digit) swing up; a cell set at once hides behind a short scramble of
// blurred digit pictures instead.
class Money_TextTargetAnim : public Component {
 public:
  // Glyphs past the ten digits, for the scientific form of the balance.
  static constexpr int kPoint = 10;
  static constexpr int kExponent = 11;

  int Index = 0;                             // the glyph the cell shows: 0..9, kPoint, kExponent
  std::array<SpritePtr, 10> TextTopImgs;     // upper halves of 0..9
  std::array<SpritePtr, 10> TextBottomImgs;  // lower halves of 0..9
  std::array<SpritePtr, 2> SignTopImgs;      // upper halves of "." and "e"
  std::array<SpritePtr, 2> SignBottomImgs;   // lower halves of "." and "e"
  std::array<Image*, 2> TopImgs{};           // [0] fixed upper half, [1] falling upper leaf
  std::array<Image*, 2> BottomImgs{};        // [0] fixed lower half, [1] rising lower leaf
  Image* RanImg = nullptr;                   // scramble overlay
  std::array<SpritePtr, 3> TextRanImgs;      // scramble pictures

  bool IsAnim() const { return _isAnim; }
  bool IsPlayTextAnim() const { return _isPlayTextAnim; }
  float Time() const { return _time; }

  // Hides the scramble overlay.
  void SetRanImg();
  // Flips to digit `index`; false when the cell already shows it.
  bool playTextAnim(int index);
  // Sets digit `index` at once and scrambles for longer the further right the cell (`time`) is.
  void PlayAnim2(float time, int index);
  // Starts the scramble.
  void PlayTextAnim2();
  // Completes a flip: the leaves rest on the new digit.
  void AnimEnd();
  // Shows glyph `index` at once, with no flip and no scramble; a running one stops.
  void SetAtOnce(int index);

  // The glyph of a character of the board ('0'..'9', '.', 'e'); -1 for any other.
  static int GlyphOf(char c);

  // Template properties: "TopImgs", "BottomImgs" (two node paths each), "RanImg" (node path),
  // "TextTopImgs", "TextBottomImgs" (ten sprite paths each), "SignTopImgs", "SignBottomImgs"
  // (two sprite paths each: "." and "e"), "TextRanImgs" (three sprite paths).
  void Configure(Properties& p);

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  // The scramble timer, every frame.
  void ScrambleStep(double dt);
  Routine ScrambleCycles();
  // The renderer draws in the plane: a leaf turned about x shows as its height times the cosine.
  static void Fold(Node* leaf, Vec3 euler);
  void SetImage(Image* image, const SpritePtr& sprite);
  const SpritePtr& TopOf(int index) const;
  const SpritePtr& BottomOf(int index) const;

  std::array<NodeRef, 2> topNodes, bottomNodes;
  NodeRef ranNode;
  bool _isAnim = false;
  bool _isPlayTextAnim = false;
  float _time = 0;
  bool cycling = false;
};

}  // namespace bs
