#pragma once
#include <string>

#include "hostapi/message_text.h"
#include "platform/db/db_exception.h"

namespace axtech {

using host::kDatabaseInvalid;
using host::kNoMatchingTechnology;
using host::MessageText;

// The import's progress window and its end by Cancel. The numbers lie outside those the
// plug-ins used before; %1 and %2 are filled in by FillPlaceholders.
inline constexpr MessageText kProgressCaption{5240, "*Technology Import"};
inline constexpr MessageText kProgressMachine{5241, "*Machine: %1"};
inline constexpr MessageText kProgressQuery{5242, "*Query %1 of %2"};
inline constexpr MessageText kProgressStored{5243, "*Technologies stored: %1"};
inline constexpr MessageText kProgressTime{5244, "*Time elapsed: %1, time left: %2"};
inline constexpr MessageText kProgressCancel{5245, "*Cancel"};
inline constexpr MessageText kImportCancelled{5246, "*Technology Import cancelled, nothing was changed!"};
// What the window shows after the last query, one line for each phase of the pass.
inline constexpr MessageText kProgressReadingLists{5247, "*Preparing the list files..."};
inline constexpr MessageText kProgressStoring{5248, "*Storing the technologies..."};
inline constexpr MessageText kProgressWritingLists{5249, "*Writing the list files..."};
inline constexpr MessageText kProgressChecking{5250, "*Checking the database..."};

// The one message box about the technology database: the text, captioned with message 4527.
// The two below are its common texts.
void ShowDatabaseMessage(const std::string& text);
// A database failure: its reason.
void ShowDatabaseFailure(const platform::db::DbException& failure);
// Message 5167: no post-data folder, so no database and no list files.
void ShowNoMatchingTechnology();

}  // namespace axtech
