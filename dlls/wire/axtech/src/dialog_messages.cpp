#include "dialog_messages.h"

#include "hostapi/calls.h"
#include "platform/message_box.h"

std::string MessageText::Translated() const { return host::Message(number, defaultText); }

void ShowNoMatchingTechnology() {
  const std::string text = kNoMatchingTechnology.Translated();
  platform::ShowMessageBox(text, kDatabaseInvalid.Translated());
}
