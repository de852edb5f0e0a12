/*
 * Runs a Dialog in a real system dialog window built from an in-memory template, either modally
 * through Run or modelessly through Open. Procedure receives every message, stores this object in
 * DWLP_USER on WM_INITDIALOG, and forwards commands, list clicks and destruction; exceptions are
 * parked in failure_ so they never cross the system's frames. Initialise binds each Control to its
 * child window through controls_ and only then calls the dialog's Create, while Destroyed copies
 * the windows' state back and detaches them. Notifications that arrive while a ProgramCall is
 * active are dropped, so only user actions reach the Dialog.
 */
#include "ui_shown_dialog.h"

#include "platform/files.h"
#include "ui_dialog_template.h"
#include "ui_native_controls.h"

namespace platform::ui {
namespace {

// Gives nullptr for controls that are not NativeControl; the const_cast lets callers holding a
// const Control attach or query it.
NativeControl* NativeOf(const Control& control) {
  return dynamic_cast<NativeControl*>(const_cast<Control*>(&control));
}

HICON LoadIconOfSize(int resourceId, int sizeMetric) {
  const int size = GetSystemMetrics(sizeMetric);
  // A square icon of the size the metric gives, so the big and small icons are each loaded at
  // their own size.
  return static_cast<HICON>(LoadImageA(ThisModule(), MAKEINTRESOURCEA(resourceId), IMAGE_ICON, size, size, 0));
}

void RegisterControlClasses() {
  // The list view, standard and progress bar classes must be registered before a template naming
  // them is created.
  INITCOMMONCONTROLSEX classes{sizeof classes, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&classes);
}

}  // namespace

ShownDialog::~ShownDialog() {
  if (bigIcon_) DestroyIcon(bigIcon_);
  if (smallIcon_) DestroyIcon(smallIcon_);
}

bool ShownDialog::Run(std::string* reason) {
  RegisterControlClasses();
  const std::vector<WORD> design = BuildDialogTemplate(dialog_.Design());
  // A host hands in its main window; anything else is no window of this system.
  auto owner = static_cast<HWND>(const_cast<void*>(dialog_.ParentWindow()));
  if (owner && !IsWindow(owner)) owner = nullptr;
  // Cleared first so that a nonzero last error afterwards belongs to the failed call and its text
  // can be the reason.
  SetLastError(ERROR_SUCCESS);
  const INT_PTR result = DialogBoxIndirectParamA(ThisModule(), reinterpret_cast<LPCDLGTEMPLATEA>(design.data()),
                                                 owner, &ShownDialog::Procedure, reinterpret_cast<LPARAM>(this));
  // A failure of the program's code wins over the result: Run leaves with that exception.
  if (failure_) std::rethrow_exception(failure_);
  // initialised_ stays false when WM_INITDIALOG never reached Initialise, i.e. the system made no
  // usable window.
  if (!initialised_) {
    *reason = GetLastError() != ERROR_SUCCESS ? LastSystemError() : "the system made no dialog window";
    return false;
  }
  // A dialog the system ended without the Dialog knowing gets the system's result, so the Dialog
  // records an end either way.
  if (!dialog_.HasEnded()) dialog_.EndDialog(static_cast<int>(result));
  return true;
}

bool ShownDialog::Open(std::string* reason) {
  RegisterControlClasses();
  const std::vector<WORD> design = BuildDialogTemplate(dialog_.Design());
  auto owner = static_cast<HWND>(const_cast<void*>(dialog_.ParentWindow()));
  if (owner && !IsWindow(owner)) owner = nullptr;
  // Set before the window is made, because Initialise and the dialog's handlers already run inside
  // CreateDialogIndirectParamA and End reads this flag.
  modeless_ = true;
  SetLastError(ERROR_SUCCESS);
  HWND window = CreateDialogIndirectParamA(ThisModule(), reinterpret_cast<LPCDLGTEMPLATEA>(design.data()), owner,
                                           &ShownDialog::Procedure, reinterpret_cast<LPARAM>(this));
  if (!window || !initialised_) {
    *reason = GetLastError() != ERROR_SUCCESS ? LastSystemError() : "the system made no dialog window";
    // A window made but not initialised is destroyed so nothing stays on screen.
    if (window) DestroyWindow(window);
    return false;
  }
  // As a modal dialog would, but the caller goes on working.
  if (owner && IsWindowEnabled(owner)) {
    EnableWindow(owner, FALSE);
    // Only an owner this call disabled is remembered, so Close never enables an owner that was
    // disabled already.
    disabledOwner_ = owner;
  }
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  return true;
}

void ShownDialog::Pump() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // The quit message is posted again so the thread's own loop still sees it; the dialog is
      // cancelled unless it already ended.
      PostQuitMessage(static_cast<int>(message.wParam));
      if (!ended_) UserCommand(dialog_, IDCANCEL);
      return;
    }
    // IsDialogMessageA gives Tab, Enter and Escape their dialog meaning; a message it handled is
    // not dispatched again.
    if (window_ && IsDialogMessageA(window_, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

void ShownDialog::Close() {
  // The owner first, so that the system hands it the activation as the window goes.
  if (disabledOwner_) EnableWindow(disabledOwner_, TRUE);
  disabledOwner_ = nullptr;
  // DestroyWindow sends WM_DESTROY, where Destroyed copies the state back and clears window_.
  if (window_) DestroyWindow(window_);
}

INT_PTR CALLBACK ShownDialog::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    return Handle(window, message, wParam, lParam);
  } catch (...) {
    // The object may be missing if the exception came before DWLP_USER was set; only the first
    // failure is kept.
    auto* shown = reinterpret_cast<ShownDialog*>(GetWindowLongPtrA(window, DWLP_USER));
    if (shown && !shown->failure_) shown->failure_ = std::current_exception();
    EndDialog(window, IDCANCEL);
    return FALSE;
  }
}

INT_PTR ShownDialog::Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    // DWLP_USER is stored before Initialise so messages sent during initialisation already find
    // this object.
    SetWindowLongPtrA(window, DWLP_USER, lParam);
    return reinterpret_cast<ShownDialog*>(lParam)->Initialise(window);
  }
  auto* shown = reinterpret_cast<ShownDialog*>(GetWindowLongPtrA(window, DWLP_USER));
  // Messages before WM_INITDIALOG have no object yet and get the default handling.
  if (!shown) return FALSE;
  switch (message) {
    case WM_COMMAND:
      shown->Command(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
      // TRUE tells the dialog manager that the command was handled.
      return TRUE;
    case WM_NOTIFY:
      shown->Notify(*reinterpret_cast<const NMHDR*>(lParam));
      return FALSE;
    case WM_DESTROY:
      shown->Destroyed();
      return FALSE;
  }
  return FALSE;
}

BOOL ShownDialog::Initialise(HWND window) {
  // What the program set before the window existed goes into it.
  const std::string caption = dialog_.GetWindowText();
  window_ = window;
  Bind(dialog_);
  BindTemplateControls();
  SetCaption(caption);
  if (dialog_.GetIcon() != 0) SetIcon(dialog_.GetIcon());
  initialised_ = true;
  // Create runs only after each template control is bound and initialised_ is set, so the dialog's
  // own set-up already works on the real windows.
  dialog_.Create();
  // TRUE lets the system focus the first control, unless the dialog chose one itself.
  return focusChosen_ ? FALSE : TRUE;
}

void ShownDialog::BindTemplateControls() {
  // The system makes the template's controls in its order, so the n-th child window belongs
  // to the n-th control; a control it did not make where expected is looked up by its id.
  const auto& controls = dialog_.Controls();
  const std::size_t count = dialog_.Design().controls.size();
  HWND child = GetWindow(window_, GW_CHILD);
  // The walk stops at the shorter of the template's controls and the dialog's controls; those past
  // the template's count are not bound here.
  for (std::size_t i = 0; i < count && i < controls.size(); ++i) {
    Control& control = *controls[i];
    const auto id = static_cast<DWORD>(control.GetDlgCtrlID());
    // Example: if the current child has id 120 but the control wants 130, GetDlgItem finds 130
    // anywhere; the walk still moves one child on.
    HWND own = child && static_cast<DWORD>(GetDlgCtrlID(child)) == id ? child : GetDlgItem(window_, control.GetDlgCtrlID());
    if (child) child = GetWindow(child, GW_HWNDNEXT);
    BindControl(control, own);
  }
}

void ShownDialog::BindControl(Control& control, HWND window) {
  NativeControl* native = NativeOf(control);
  // Controls that are not native, or have no window, stay unbound and keep working as objects of
  // their own.
  if (!native || !window) return;
  const ControlTemplate& design = control.Design();
  // A pixel design is moved to its exact pixels, since the template itself is in dialog units;
  // FALSE skips repainting.
  if (design.pixelRect) MoveWindow(window, design.x, design.y, design.cx, design.cy, FALSE);
  native->Attach(window);
  // controls_ maps the window back to its Control for Command, Notify and Destroyed.
  controls_[window] = &control;
}

Control* ShownDialog::ControlOf(HWND window) const {
  const auto found = controls_.find(window);
  return found == controls_.end() ? nullptr : found->second;
}

void ShownDialog::Command(int id, int code, HWND from) {
  // While the program itself changes a control, notifications are not the user's doing and are
  // dropped.
  if (ProgramCall::Running()) return;
  const Control* control = from ? ControlOf(from) : nullptr;
  // Enter, Escape and the close box come from the dialog manager, perhaps without a control.
  if (!control) {
    if (code == BN_CLICKED) UserCommand(dialog_, id);
    return;
  }
  switch (control->Kind()) {
    case ControlKind::ComboBox:
      // A combo box passes on both a new selection and typing in its edit field.
      if (code == CBN_SELCHANGE) UserSelected(dialog_, control->GetDlgCtrlID());
      if (code == CBN_EDITCHANGE) UserEdited(dialog_, control->GetDlgCtrlID());
      break;
    case ControlKind::Edit:
      if (code == EN_CHANGE) UserEdited(dialog_, control->GetDlgCtrlID());
      break;
    case ControlKind::PushButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
      if (code == BN_CLICKED) UserCommand(dialog_, control->GetDlgCtrlID());
      break;
    default:
      break;
  }
}

void ShownDialog::Notify(const NMHDR& header) {
  if (header.code != static_cast<UINT>(NM_CLICK) || ProgramCall::Running()) return;
  const Control* control = ControlOf(header.hwndFrom);
  if (!control || control->Kind() != ControlKind::ListView) return;
  // A list view's NM_CLICK carries an NMITEMACTIVATE whose first member is this header, so the
  // cast reads the clicked row and column.
  const auto& click = reinterpret_cast<const NMITEMACTIVATE&>(header);
  UserClickedList(dialog_, control->GetDlgCtrlID(), {click.iItem, click.iSubItem});
}

void ShownDialog::Destroyed() {
  // The child windows still exist: their state goes back into the dialog's controls.
  if (!ended_) lastFocusId_ = FocusId();
  Unbind(dialog_, lastFocusId_);
  // Each bound control is detached, so later calls on it go to the object itself.
  for (const auto& [window, control] : controls_) NativeOf(*control)->Detach();
  controls_.clear();
  window_ = nullptr;
}

void ShownDialog::End(int result) {
  // The focus is saved before EndDialog, which may move it away.
  lastFocusId_ = FocusId();
  ended_ = true;
  // A modeless window stays until its owner closes it.
  if (!modeless_) ::EndDialog(window_, result);
}

void ShownDialog::SetCaption(const std::string& caption) { SetWindowTextA(window_, caption.c_str()); }

std::string ShownDialog::Caption() const { return WindowTextOf(window_); }

void ShownDialog::SetIcon(int resourceId) {
  HICON big = LoadIconOfSize(resourceId, SM_CXICON);
  HICON little = LoadIconOfSize(resourceId, SM_CXSMICON);
  SendMessageA(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
  SendMessageA(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(little));
  if (bigIcon_) DestroyIcon(bigIcon_);
  if (smallIcon_) DestroyIcon(smallIcon_);
  bigIcon_ = big;
  smallIcon_ = little;
}

ScreenRect ShownDialog::Rect() const {
  RECT rect{};
  GetWindowRect(window_, &rect);
  return {rect.left, rect.top, rect.right, rect.bottom};
}

void ShownDialog::Move(const ScreenRect& rect) {
  MoveWindow(window_, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

void ShownDialog::Focus(const Control& control) {
  const NativeControl* native = NativeOf(control);
  if (!native || !native->Window()) return;
  SendMessageA(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(native->Window()), TRUE);
  // Before the window is visible the choice is remembered, so Initialise returns FALSE and the
  // system keeps this focus.
  if (!initialised_ || !IsWindowVisible(window_)) focusChosen_ = true;
}

int ShownDialog::FocusId() const {
  HWND focus = GetFocus();
  if (!focus || !IsChild(window_, focus)) return 0;
  // The edit field inside a combo box counts as the combo box.
  while (GetAncestor(focus, GA_PARENT) != window_) focus = GetAncestor(focus, GA_PARENT);
  return GetDlgCtrlID(focus);
}

void ShownDialog::AddControl(Control& control) {
  const ControlTemplate& design = control.Design();
  RECT area{design.x, design.y, design.x + design.cx, design.y + design.cy};
  // Dialog units are turned into pixels with the dialog's font; pixel designs are used as given.
  if (!design.pixelRect) MapDialogRect(window_, &area);
  HWND window = CreateWindowExA(0, ControlClassName(design.kind), design.text.c_str(), ControlStyle(design),
                                area.left, area.top, area.right - area.left, area.bottom - area.top, window_,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(design.id)), ThisModule(), nullptr);
  // Without its window the control goes on as an object of its own.
  if (!window) return;
  // The new control takes the dialog's font instead of the system font a created window starts
  // with.
  SendMessageA(window, WM_SETFONT, static_cast<WPARAM>(SendMessageA(window_, WM_GETFONT, 0, 0)), FALSE);
  BindControl(control, window);
}

}  // namespace platform::ui
