#pragma once
#include <string>
#include <vector>

#include "platform/ui/control.h"
#include "platform/api.h"

namespace platform::ui {

// Extended list-view styles.
inline constexpr unsigned kGridLines = 0x1;
inline constexpr unsigned kFullRowSelect = 0x20;
inline constexpr unsigned kRegional = 0x200;

enum class ColumnFormat { Left, Right, Center };

struct PLATFORM_API ListColumn {
  std::string header;
  int width = 0;  // pixels
  ColumnFormat format = ColumnFormat::Left;
};

// A report-style list view: columns, rows of texts (column 0 is the item, the rest sub-items),
// selected rows and a hot item. Indexes count from 0; -1 means none.
class PLATFORM_API ListView : public Control {
 public:
  explicit ListView(ControlTemplate design) : Control(std::move(design)) {}

  // Inserts a column at an index (past the end: appended); returns its index.
  virtual int InsertColumn(int index, const std::string& header, ColumnFormat format = ColumnFormat::Left,
                           int width = -1);
  virtual bool DeleteColumn(int index);
  virtual int GetColumnCount() const { return static_cast<int>(columns_.size()); }
  // Valid until the list's columns change.
  virtual const ListColumn* GetColumn(int index) const;

  // Inserts a row with the item text at an index (past the end: appended); returns its index.
  virtual int InsertItem(int index, const std::string& text);
  // False for a bad row, or a sub-item without a column.
  virtual bool SetItemText(int row, int column, const std::string& text);
  virtual std::string GetItemText(int row, int column) const;  // empty where nothing is set
  virtual int GetItemCount() const { return static_cast<int>(rows_.size()); }
  virtual bool DeleteItem(int row);
  virtual void DeleteAllItems();

  virtual void SetExtendedStyle(unsigned style) { extendedStyle_ = style; }
  virtual unsigned GetExtendedStyle() const { return extendedStyle_; }
  // Returns the previous hot item.
  virtual int SetHotItem(int row);
  virtual int GetHotItem() const { return hot_; }
  virtual bool SetSelected(int row, bool selected);
  virtual bool IsSelected(int row) const;
  // The first selected row from `after` + 1 on (LVNI_SELECTED search), -1 when none.
  virtual int GetNextSelectedItem(int after = -1) const;

 private:
  struct Row {
    std::vector<std::string> cells;
    bool selected = false;
  };
  bool Valid(int row) const { return row >= 0 && row < GetItemCount(); }

  std::vector<ListColumn> columns_;
  std::vector<Row> rows_;
  unsigned extendedStyle_ = 0;
  int hot_ = -1;
};

}  // namespace platform::ui
