#pragma once
#include <string>
#include <vector>

#include "platform/api.h"

// A dialog resource as a table: the dialog's id, caption and size and every control with its
// id, kind, design text, position, size and styles. The headless dialog builds plain control
// objects from it; a window system can build real windows from the same table.
namespace platform::ui {

enum class ControlKind {
  Static,       // text label
  Frame,        // static frame, no text
  GroupBox,     // frame with a caption around a group of controls
  Picture,      // static control showing a bitmap
  Edit,
  ComboBox,     // drop-down list or editable drop-down (style kDropDownList)
  PushButton,
  CheckBox,     // checks and unchecks itself when clicked
  RadioButton,  // checks itself and unchecks the others of its group when clicked
  ListView,
  ProgressBar,  // a bar that fills from the start of its range to its position
};

// Styles of a control in the template.
inline constexpr unsigned kSorted = 1u << 0;          // combo box: entries kept in text order
inline constexpr unsigned kDropDownList = 1u << 1;    // combo box: choose only, no edit field
inline constexpr unsigned kReadOnly = 1u << 2;        // edit: the user cannot type
inline constexpr unsigned kDisabled = 1u << 3;        // created disabled
inline constexpr unsigned kHidden = 1u << 4;          // created invisible
inline constexpr unsigned kReportView = 1u << 5;      // list view: rows and columns
inline constexpr unsigned kGroupStart = 1u << 6;      // first control of a group (radio groups)
inline constexpr unsigned kDefaultButton = 1u << 7;   // push button that Enter presses
inline constexpr unsigned kBorder = 1u << 8;
inline constexpr unsigned kVerticalScroll = 1u << 9;

struct PLATFORM_API ControlTemplate {
  int id = -1;
  ControlKind kind = ControlKind::Static;
  std::string text;  // design text
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  unsigned style = 0;
  bool pixelRect = false;  // position and size are pixels (controls created at run time)
};

struct PLATFORM_API DialogTemplate {
  int id = 0;
  std::string caption;
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  std::string font = "MS Shell Dlg";
  int fontSize = 8;
  std::vector<ControlTemplate> controls;  // in tab order; radio groups follow this order
};

}  // namespace platform::ui
