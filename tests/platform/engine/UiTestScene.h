#pragma once

#include "platform/engine/Canvas.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/World.h"

namespace bs {

// A world with one root canvas and an Input stepped in the world's input phase, like the app's.
struct UiTestScene {
  World world;
  Input input{world};
  Node* canvas;

  UiTestScene() {
    world.SetPhase(World::Phase::Input, [this](double, double dt) { input.Process(dt); });
    canvas = world.CreateNode("Canvas");
    canvas->SetSize({1080, 2340});
    canvas->AddComponent<Canvas>();
  }
  // A node with an Image (a raycast target) at pos.
  Node* Box(Node* parent, const char* name, Vec2 pos = {0, 0}, Vec2 size = {200, 100}) {
    Node* n = world.CreateNode(name, parent ? parent : canvas);
    n->SetLocalPosition(pos.x, pos.y);
    n->SetSize(size);
    n->AddComponent<Image>();
    return n;
  }
  void Frame() { world.Step(1.0 / 60); }
  void Down(Vec2 p) {
    input.PushPointer(Input::PointerType::Down, p);
    Frame();
  }
  void Drag(Vec2 p) {
    input.PushPointer(Input::PointerType::Drag, p);
    Frame();
  }
  void Up(Vec2 p) {
    input.PushPointer(Input::PointerType::Up, p);
    Frame();
  }
  void Tap(Vec2 p) {
    Down(p);
    Up(p);
  }
};

}  // namespace bs
