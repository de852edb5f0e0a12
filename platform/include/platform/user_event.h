#pragma once
#include <optional>
#include <string>
#include <string_view>

// What a person does to a dialog, as the headless desktop queues it and a host script or a
// snapshot names it.
namespace platform {

enum class EventKind {
  Select,       // chooses a drop-down entry by its text
  SelectIndex,  // chooses a drop-down entry by its position
  Click,        // a button
  ClickCell,    // a list view's cell (row and column)
  Type,         // text into an edit field or an editable drop-down
  Enter,
  Escape,
  Close,        // the close box
  Snapshot,     // records the dialog as it stands
  WaitQuery,    // waits until a progress window reaches a step
};

// What an event carries besides its kind, in the order its words follow the kind's word.
enum class EventArguments {
  None,
  Control,              // CONTROL_ID
  ControlAndText,       // CONTROL_ID TEXT
  ControlAndIndex,      // CONTROL_ID INDEX
  ControlRowAndColumn,  // CONTROL_ID ROW COLUMN (row in index, column in column)
  Step,                 // K (in index)
};

struct EventKindEntry {
  EventKind kind;
  std::string_view word;
  EventArguments arguments;
};

// The one table of event kinds: the word a script and a snapshot use, and what follows it.
inline constexpr EventKindEntry kEventKinds[] = {
    {EventKind::Select, "select", EventArguments::ControlAndText},
    {EventKind::SelectIndex, "select-index", EventArguments::ControlAndIndex},
    {EventKind::Click, "click", EventArguments::Control},
    {EventKind::ClickCell, "click-cell", EventArguments::ControlRowAndColumn},
    {EventKind::Type, "type", EventArguments::ControlAndText},
    {EventKind::Enter, "enter", EventArguments::None},
    {EventKind::Escape, "escape", EventArguments::None},
    {EventKind::Close, "close", EventArguments::None},
    {EventKind::Snapshot, "snapshot", EventArguments::None},
    {EventKind::WaitQuery, "wait-query", EventArguments::Step},
};

// The kind's entry of the table; a value outside the enumeration gets an entry with an empty word.
inline constexpr EventKindEntry EntryOf(EventKind kind) {
  for (const EventKindEntry& entry : kEventKinds)
    if (entry.kind == kind) return entry;
  return {kind, "", EventArguments::None};
}

// The kind a word names; nothing for a word that names none.
inline constexpr std::optional<EventKind> EventKindNamed(std::string_view word) {
  for (const EventKindEntry& entry : kEventKinds)
    if (entry.word == word) return entry.kind;
  return std::nullopt;
}

// One user action, addressed to a control of the dialog that is open when it is taken.
struct UserEvent {
  EventKind kind = EventKind::Close;
  int control = 0;      // control id, 0 where the kind needs none
  std::string text;     // entry text where selecting by text, typed text
  int index = -1;       // entry, row or step where the kind takes one
  int column = 0;       // list-view column for cell clicks
};

}  // namespace platform
