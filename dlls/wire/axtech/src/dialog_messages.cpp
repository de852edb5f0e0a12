#include "dialog_messages.h"

#include "hostapi/calls.h"
#include "platform/message_box.h"

namespace axtech {

void ShowNoMatchingTechnology() {
  const std::string text = kNoMatchingTechnology.Translated();
  platform::ShowMessageBox(text, kDatabaseInvalid.Translated());
}

void ShowDatabaseFailure(const platform::db::DbException& failure) {
  platform::ShowMessageBox(failure.what(), kDatabaseInvalid.Translated());
}

}  // namespace axtech
