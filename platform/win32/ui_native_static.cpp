// A label, frame, group box or picture of a shown dialog.
#include <algorithm>

#include "ui_native_controls.h"

namespace platform::ui {
namespace {

// A framed grey area of the control's size that names the bitmap resource.
HBITMAP Placeholder(HWND control, int resourceId) {
  // The bitmap is at least 32 by 16 pixels even for a control with no size yet; the caller owns
  // it.
  RECT area{};
  GetClientRect(control, &area);
  const int width = std::max<int>(area.right, 32);
  const int height = std::max<int>(area.bottom, 16);
  HDC screen = GetDC(nullptr);
  HDC drawing = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  // The screen DC is needed only to make a compatible DC and bitmap, so it is released at once.
  ReleaseDC(nullptr, screen);
  if (!bitmap) {
    DeleteDC(drawing);
    return nullptr;
  }
  HGDIOBJ before = SelectObject(drawing, bitmap);
  RECT whole{0, 0, width, height};
  FillRect(drawing, &whole, GetSysColorBrush(COLOR_BTNFACE));
  FrameRect(drawing, &whole, GetSysColorBrush(COLOR_BTNSHADOW));
  const std::string label = "bitmap " + std::to_string(resourceId);
  SetBkMode(drawing, TRANSPARENT);
  DrawTextA(drawing, label.c_str(), -1, &whole, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  // The old object is selected back before DeleteDC, so the new bitmap is no longer selected into
  // any DC when it is handed to the control.
  SelectObject(drawing, before);
  DeleteDC(drawing);
  return bitmap;
}

}  // namespace

NativeStatic::~NativeStatic() {
  if (shownBitmap_) DeleteObject(shownBitmap_);
}

void NativeStatic::SetBitmap(int resourceId) {
  StaticText::SetBitmap(resourceId);
  if (window_) ShowBitmap();
}

void NativeStatic::ShowBitmap() {
  // Bitmap id 0 takes any shown image off the control.
  if (GetBitmap() == 0) return ReleaseBitmap();
  auto image = static_cast<HBITMAP>(
      LoadImageA(ThisModule(), MAKEINTRESOURCEA(GetBitmap()), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
  if (!image) image = Placeholder(window_, GetBitmap());
  Send(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(image));
  // The previous image is deleted only after STM_SETIMAGE has replaced it; shownBitmap_ owns
  // whichever bitmap is shown.
  if (shownBitmap_) DeleteObject(shownBitmap_);
  shownBitmap_ = image;
}

void NativeStatic::ReleaseBitmap() {
  if (!shownBitmap_) return;
  Send(STM_SETIMAGE, IMAGE_BITMAP, 0);
  DeleteObject(shownBitmap_);
  shownBitmap_ = nullptr;
}

void NativeStatic::MoveTo(HWND to) {
  // When leaving for no window, the image comes off the old control before Native::MoveTo clears
  // window_; on a new window it is loaded again there.
  if (!to && window_) ReleaseBitmap();
  Native::MoveTo(to);
  if (to && GetBitmap() != 0) ShowBitmap();
}

}  // namespace platform::ui
