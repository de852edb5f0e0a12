/*
 * Turns a DialogTemplate into the word array of the system's extended in-memory dialog template.
 * TemplateWriter appends 16-bit words, little-endian double words, UTF-16 texts and padding.
 * KindStyle and ControlStyle map each control's kind and flags to window styles, and
 * ControlClassName picks its system class. BuildDialogTemplate writes the header and font, then
 * each control aligned to 32 bits. The fields must follow the layout's fixed order exactly, or the
 * system misreads every field after them.
 */
#include "ui_dialog_template.h"

#include <string>

namespace platform::ui {
namespace {

// Appends the pieces of a template: 16-bit words, 32-bit values, texts in UTF-16.
class TemplateWriter {
 public:
  void Word(WORD value) { words_.push_back(value); }
  // Going through short keeps negative coordinates in two's complement, so -5 becomes 0xFFFB.
  void Short(int value) { Word(static_cast<WORD>(static_cast<short>(value))); }
  // The low word goes first, matching the little-endian layout of a DWORD field.
  void DoubleWord(DWORD value) {
    Word(LOWORD(value));
    Word(HIWORD(value));
  }
  // An 8-bit text of the code page, zero-terminated.
  void Text(const std::string& text) {
    // An empty text skips the conversion, where a zero length would make the call fail, and writes
    // only the terminator.
    if (!text.empty()) {
      const int size = static_cast<int>(text.size());
      // The first call only measures the UTF-16 length. The second call fills the buffer of that
      // length.
      const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
      std::wstring wide(static_cast<std::size_t>(length), L'\0');
      MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), length);
      for (wchar_t unit : wide) Word(static_cast<WORD>(unit));
    }
    Word(0);
  }
  // Each control starts on a 32-bit boundary.
  void Align() {
    // Words are 2 bytes, so an odd count means the next control would start at a 2-byte offset.
    // One zero word pads it.
    if (words_.size() % 2) Word(0);
  }
  // Moves the words out, which leaves the writer empty.
  std::vector<WORD> Take() { return std::move(words_); }

 private:
  std::vector<WORD> words_;
};

bool Has(const ControlTemplate& design, unsigned style) { return (design.style & style) != 0; }

// Turns kind and flags into class-specific styles. For combo 10 of the tests (kSorted |
// kDropDownList) the result is WS_TABSTOP | CBS_HASSTRINGS | CBS_SORT | CBS_DROPDOWNLIST. Without
// kDropDownList it would be an editable CBS_DROPDOWN that scrolls its text.
DWORD KindStyle(const ControlTemplate& design) {
  switch (design.kind) {
    case ControlKind::Static: return SS_LEFT;
    case ControlKind::Frame: return SS_ETCHEDFRAME;
    case ControlKind::GroupBox: return BS_GROUPBOX;
    case ControlKind::Picture: return SS_BITMAP | SS_CENTERIMAGE;
    case ControlKind::Edit: return WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL | (Has(design, kReadOnly) ? ES_READONLY : 0);
    case ControlKind::ComboBox:
      return WS_TABSTOP | CBS_HASSTRINGS | (Has(design, kSorted) ? CBS_SORT : 0) |
             (Has(design, kDropDownList) ? CBS_DROPDOWNLIST : CBS_DROPDOWN | CBS_AUTOHSCROLL);
    case ControlKind::PushButton: return WS_TABSTOP | (Has(design, kDefaultButton) ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    case ControlKind::CheckBox: return WS_TABSTOP | BS_AUTOCHECKBOX;
    // A radio group is one tab stop, at its start.
    case ControlKind::RadioButton: return BS_AUTORADIOBUTTON | (Has(design, kGroupStart) ? WS_TABSTOP : 0);
    case ControlKind::ListView:
      return WS_TABSTOP | LVS_SHOWSELALWAYS | (Has(design, kReportView) ? LVS_REPORT : LVS_ICON);
    case ControlKind::ProgressBar: return PBS_SMOOTH;
  }
  // Reached only for a value outside the listed kinds, which then get no kind style.
  return 0;
}

}  // namespace

// Static, Frame and Picture leave the switch and share the "Static" class below. Frame and Picture
// differ only by style.
const char* ControlClassName(ControlKind kind) {
  switch (kind) {
    case ControlKind::Edit: return "Edit";
    case ControlKind::ComboBox: return "ComboBox";
    case ControlKind::ListView: return "SysListView32";
    case ControlKind::ProgressBar: return "msctls_progress32";
    case ControlKind::GroupBox:
    case ControlKind::PushButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: return "Button";
    case ControlKind::Static:
    case ControlKind::Frame:
    case ControlKind::Picture: break;
  }
  return "Static";
}

DWORD ControlStyle(const ControlTemplate& design) {
  DWORD style = WS_CHILD | KindStyle(design);
  // Visible unless kHidden is set.
  if (!Has(design, kHidden)) style |= WS_VISIBLE;
  if (Has(design, kDisabled)) style |= WS_DISABLED;
  if (Has(design, kGroupStart)) style |= WS_GROUP;
  if (Has(design, kBorder)) style |= WS_BORDER;
  if (Has(design, kVerticalScroll)) style |= WS_VSCROLL;
  return style;
}

std::vector<WORD> BuildDialogTemplate(const DialogTemplate& design) {
  TemplateWriter out;
  out.Word(1);        // version
  // Version 1 followed by 0xFFFF marks the extended DLGTEMPLATEEX form.
  out.Word(0xFFFF);   // extended template
  out.DoubleWord(0);  // help id
  out.DoubleWord(0);  // extended style
  out.DoubleWord(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_3DLOOK);
  // The count must equal the number of controls written below.
  out.Word(static_cast<WORD>(design.controls.size()));
  out.Short(design.x);
  out.Short(design.y);
  out.Short(design.cx);
  out.Short(design.cy);
  out.Word(0);  // no menu
  out.Word(0);  // the system's dialog class
  out.Text(design.caption);
  // DS_SETFONT requires the font fields: point size, weight, italic flag and character set, then
  // the typeface.
  out.Word(static_cast<WORD>(design.fontSize));
  out.Word(FW_NORMAL);
  out.Word(MAKEWORD(FALSE, DEFAULT_CHARSET));  // not italic; the character set
  out.Text(design.font);
  for (const ControlTemplate& control : design.controls) {
    // Every control record starts on a 32-bit boundary, including the first one after the font
    // name.
    out.Align();
    out.DoubleWord(0);  // help id
    out.DoubleWord(0);  // extended style
    out.DoubleWord(ControlStyle(control));
    out.Short(control.x);
    out.Short(control.y);
    out.Short(control.cx);
    out.Short(control.cy);
    // The id is written as 32 bits, so -1 becomes 0xFFFFFFFF.
    out.DoubleWord(static_cast<DWORD>(control.id));
    // The class is written as a name rather than an ordinal.
    out.Text(ControlClassName(control.kind));
    out.Text(control.text);
    out.Word(0);  // no creation data
  }
  return out.Take();
}

}  // namespace platform::ui
