#pragma once
// The stroke under the finger: `LineFactory` keeps a pool of line objects made from a
// template, `Line` stretches one between two points, and `Lines` draws one from the
// press to wherever the pointer is, clearing every line shortly after the release.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/render/sprite_renderer.hpp"

class Line : public engine::Component {
 public:
  engine::Vec2 start{};
  engine::Vec2 end{};
  float width = 0.01f;
  engine::Color color = engine::Color::White();

  void Initialise(engine::Vec2 from, engine::Vec2 to, float lineWidth, engine::Color lineColor);
  // Sits at the midpoint (z = -3), turned along the line, x scale half its length, y its
  // width, in its colour.
  void UpdateLine();
};

class LineFactory : public engine::Component {
 public:
  std::string lineTemplate;  // a prefab with a Line and a SpriteRenderer
  std::int32_t maxLines = 50;

  void Start() override;
  // The pooled line after the last one handed out (the oldest is reused even if shown),
  // set up and active; nullptr when the pool could not be made.
  Line* GetLine(engine::Vec2 start, engine::Vec2 end, float width, engine::Color color);
  [[nodiscard]] std::vector<Line*> GetActive() const;

 private:
  std::vector<engine::Ref<Line>> pool_;
  std::size_t currentIndex_ = 0;
};

class Lines : public engine::Component {
 public:
  engine::Ref<LineFactory> lineFactory;
  engine::Color color = engine::Color::White();
  float width = 0.01f;
  // The depth from the camera at which the stroke is drawn (where its pictures lie).
  float drawDepth = 7;

  void Update() override;

 private:
  [[nodiscard]] engine::Vec2 PointerWorld() const;
  engine::Routine ClearSoon();
  engine::Ref<Line> current_;
};
