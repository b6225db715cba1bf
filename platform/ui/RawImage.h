#pragma once
#include <memory>
#include <string>

#include "platform/ui/Graphic.h"

namespace Gui {

// A picture from encoded bytes fetched at run time (PNG, JPEG), drawn over its rectangle tinted
// by its colour. Without bytes it draws nothing, so a failed fetch leaves it blank.
class RawImage : public Graphic {
 public:
  RawImage() = default;
  RawImage(const RawImage&) = delete;  // owns its picture's name
  RawImage& operator=(const RawImage&) = delete;
  ~RawImage() override;

  // Shows the picture of these bytes; empty bytes clear it.
  void SetTexture(std::string bytes);
  [[nodiscard]] bool HasTexture() const noexcept { return !_picture.empty(); }
  [[nodiscard]] const std::string& PictureName() const noexcept { return _picture; }

  void Populate(DrawList& list, const Engine::Rect& rect, float alpha, float scale) override;

 private:
  std::string _picture;
};

}  // namespace Gui
