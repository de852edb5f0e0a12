/*
 * Shows the technology database's message boxes: a given text, a failure's what() or the
 * no-matching-technology text, each under the translated kDatabaseInvalid caption.
 */
#include "dialog_messages.h"

#include "hostapi/calls.h"
#include "platform/message_box.h"

namespace axtech {

void ShowDatabaseMessage(const std::string& text) { platform::ShowMessageBox(text, kDatabaseInvalid.Translated()); }

void ShowDatabaseFailure(const platform::db::DbException& failure) { ShowDatabaseMessage(failure.what()); }

void ShowNoMatchingTechnology() { ShowDatabaseMessage(kNoMatchingTechnology.Translated()); }

}  // namespace axtech
