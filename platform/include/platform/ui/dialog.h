#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/control.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/edit.h"
#include "platform/ui/list_view.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/static_text.h"
#include "platform/api.h"

namespace platform::ui {

inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

// A click in a list view: the row hit (-1 when the click hit no row) and the column under it.
struct PLATFORM_API ListClick {
  int row = -1;
  int column = -1;
};

class DialogWindow;
class ModelessWindow;

// A modal dialog built from a template. A plug-in derives from it, maps its handlers by control
// id in its constructor (MapClicked, MapSelChange, ...) and overrides OnInitDialog, OnOK and
// OnCancel. The program's own calls (SetCurSel, SetCheck, ...) never notify; user events from
// the desktop do, as the user's actions would.
//
// Button 1 (kIdOk) and 2 (kIdCancel) without a mapped click handler call OnOK and OnCancel.
// Enter presses the default button (nothing when it is disabled; command kIdOk without one),
// or the focused push button; Escape and the close box send command kIdCancel. When the
// desktop has no event left, the dialog is closed as with the close box; should a handler
// keep it open, it ends with kIdCancel all the same.
//
// Where the process shows real windows (Windows without WIRE_HEADLESS=1), DoModal shows the
// system's dialog made from the same template instead: OnInitDialog runs once its window
// exists, the typed controls hand every call to their real controls (so sorting and prefix
// search are the system's own), and the user's actions reach the same handlers. When it closes,
// the controls keep the state the window had, and the snapshot is taken from it.
class PLATFORM_API Dialog {
 public:
  explicit Dialog(DialogTemplate design, const void* parentWindow = nullptr);
  virtual ~Dialog();
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  // Creates the dialog without running it: OnInitDialog runs here, once (an exception that
  // escapes it is shown in a message box). A dialog that shows in a real window starts when
  // DoModal makes the window, as a modal dialog of the system does.
  void Create();
  // Creates the dialog when needed, takes user events until it ends and returns the result.
  // The dialog's snapshot is then added to the desktop's dialog snapshots.
  int DoModal();
  void EndDialog(int result);

  // A modeless dialog: shown while the program goes on with its work. ShowModeless creates and
  // shows it; PumpEvents, called by the work now and then, takes what the user did meanwhile
  // (headless: the queued events, up to a `wait-query` the dialog has not reached, see
  // ReachedWait; running out of events changes nothing, the user simply does nothing); Close
  // ends it with the result given unless the user ended it already, and records its snapshot.
  void ShowModeless();
  void PumpEvents();
  void CloseModeless(int result);
  // Records the dialog's snapshot on the desktop now.
  void RecordSnapshot();
  bool HasEnded() const { return result_.has_value(); }
  std::optional<int> Result() const { return result_; }

  const DialogTemplate& Design() const { return design_; }
  const void* ParentWindow() const { return parent_; }
  void SetWindowText(const std::string& caption);
  std::string GetWindowText() const;
  // The dialog's icon resource (0: none).
  void SetIcon(int resourceId);
  int GetIcon() const { return icon_; }

  // Screen rectangle in pixels. It starts at the template's position over the parent window,
  // sized from dialog units at the template font's base units (6 x 13 pixels).
  ScreenRect GetWindowRect() const;
  void MoveWindow(const ScreenRect& rect);
  // Screen rectangle of a host window the desktop knows, or of a real window of the system.
  static std::optional<ScreenRect> WindowRectOf(const void* window);

  // The first control with the id; nullptr when there is none.
  Control* GetDlgItem(int id) const;
  // The control with the id as its type; throws std::logic_error when there is none, since
  // that is a fault of the dialog's own code.
  template <class T>
  T& Item(int id) const {
    if (auto* typed = dynamic_cast<T*>(GetDlgItem(id))) return *typed;
    throw std::logic_error("dialog " + std::to_string(design_.id) + " has no control " +
                           std::to_string(id) + " of the asked kind");
  }
  ComboBox& Combo(int id) const { return Item<ComboBox>(id); }
  ListView& List(int id) const { return Item<ListView>(id); }
  Button& ButtonAt(int id) const { return Item<Button>(id); }
  Edit& EditAt(int id) const { return Item<Edit>(id); }
  StaticText& StaticAt(int id) const { return Item<StaticText>(id); }
  void SetDlgItemText(int id, const std::string& text);
  std::string GetDlgItemText(int id) const;
  // Adds a control at run time (a picture, say); returns it.
  Control& CreateControl(const ControlTemplate& design);
  const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }

  // Focus: only enabled, visible controls take it. 0 when no control has it.
  void GotoDlgCtrl(int id);
  int GetFocusId() const;

  // Radio groups as indexes: the group runs from `firstId` over the radio buttons that follow
  // it in the template up to the next group start. -1: none checked.
  int GetRadioIndex(int firstId) const;
  void SetRadioIndex(int firstId, int index);
  // Checks `checkId` and unchecks the other buttons whose ids lie from firstId to lastId.
  void CheckRadioButton(int firstId, int lastId, int checkId);

  // Data exchange between the controls and the dialog's own members: DoDataExchange with
  // save true reads the controls, with false writes them. The base OnInitDialog writes them,
  // the base OnOK reads them before the dialog ends.
  bool UpdateData(bool save = true) {
    DoDataExchange(save);
    return true;
  }
  void ExchangeRadio(bool save, int firstId, int& index) {
    if (save) index = GetRadioIndex(firstId);
    else SetRadioIndex(firstId, index);
  }
  void ExchangeText(bool save, int id, std::string& text) {
    if (save) text = GetDlgItemText(id);
    else SetDlgItemText(id, text);
  }

  // The message map.
  void MapClicked(int id, std::function<void()> handler);
  void MapSelChange(int id, std::function<void()> handler);
  void MapEditChange(int id, std::function<void()> handler);
  void MapListClick(int id, std::function<void(const ListClick&)> handler);
  // Sends a button command as the system does (mapped handler, else OnOK / OnCancel).
  void SendCommand(int id);

  // Takes one user event as the modal loop does (tests may hand events in directly).
  // Events the dialog cannot take are recorded as ignored, with the reason. An exception that
  // escapes a handler is shown in a message box, and the dialog goes on, as the class library
  // reports a failed command.
  void HandleEvent(const UserEvent& event);

  // Every control's state and the dialog's own as a JSON object, as the desktop records it.
  std::string SnapshotJson() const;

 protected:
  // Runs when the dialog is created; the controls exist with their design state.
  virtual void DoDataExchange(bool /*save*/) {}
  virtual bool OnInitDialog() { return UpdateData(false); }
  virtual void OnOK() {
    if (UpdateData(true)) EndDialog(kIdOk);
  }
  virtual void OnCancel() { EndDialog(kIdCancel); }
  // Whether the dialog has reached what a queued `wait-query` event waits for; only a dialog
  // that counts queries does (the others leave such an event in the queue).
  virtual bool ReachedWait(const UserEvent& /*wait*/) const { return false; }
  // Further fields of the snapshot's JSON object (",\"name\":value..."), empty for none.
  virtual std::string SnapshotExtraJson() const { return ""; }

 private:
  friend class DialogWindow;
  struct IgnoredEvent {
    UserEvent event;
    std::string reason;
  };
  void Ignore(const UserEvent& event, const std::string& reason);
  void DispatchEvent(const UserEvent& event);
  void ActOnControl(const UserEvent& event);
  void UserSelect(const UserEvent& event, ComboBox& combo);
  void UserClick(const UserEvent& event, Control& control);
  void UserClickCell(const UserEvent& event, ListView& list);
  void UserType(const UserEvent& event, Control& control);
  void PressEnter(const UserEvent& event);
  void CheckInGroup(Button& radio);
  std::vector<Button*> RadioGroupOf(int id) const;
  int IndexOf(int id) const;

  DialogTemplate design_;
  const void* parent_;
  std::string caption_;
  int icon_ = 0;
  ScreenRect rect_;
  std::vector<std::unique_ptr<Control>> controls_;
  int focus_ = 0;
  bool created_ = false;
  DialogWindow* window_ = nullptr;  // the system's window while the dialog is shown in one
  std::unique_ptr<ModelessWindow> modeless_;  // a modeless dialog's window, while it is open
  bool windowless_ = false;         // no window could be made: the dialog runs headless
  std::optional<int> result_;
  bool eventsRanOut_ = false;
  std::vector<IgnoredEvent> ignored_;
  std::map<int, std::function<void()>> clicked_, selChange_, editChange_;
  std::map<int, std::function<void(const ListClick&)>> listClick_;
};

}  // namespace platform::ui
