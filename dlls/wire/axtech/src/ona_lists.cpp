#include "ona_lists.h"

#include <tinyxml2.h>

#include <cstdint>

#include "ona_entry_points.h"
#include "store_technologies.h"

namespace axtech {

namespace {

// Hands an answer back to the library when it goes out of scope, also when reading it threw.
class OnaAnswer {
 public:
  OnaAnswer() = default;
  ~OnaAnswer() {
    if (text_) TheOnaEntryPoints().TA_Free(text_);
  }
  OnaAnswer(const OnaAnswer&) = delete;
  OnaAnswer& operator=(const OnaAnswer&) = delete;
  char** Out() { return &text_; }
  std::uint32_t* Length() { return &length_; }
  const char* Text() const { return text_; }
  // Status 0 hands over an answer; any other leaves nothing to free.
  bool Take(std::int32_t status) {
    if (status != 0) text_ = nullptr;
    return status == 0;
  }

 private:
  char* text_ = nullptr;
  std::uint32_t length_ = 0;
};

}  // namespace

bool ReadMachineList(std::vector<std::string>& machines) {
  OnaAnswer answer;
  if (!answer.Take(TheOnaEntryPoints().TA_GetMachineCompleteList(answer.Out(), answer.Length()))) return false;
  tinyxml2::XMLDocument document;
  if (answer.Text() && document.Parse(answer.Text()) == tinyxml2::XML_SUCCESS) {
    const auto* types = document.FirstChildElement("MACHINE_TYPES");
    for (const auto* machine = types ? types->FirstChildElement("MACHINE") : nullptr; machine;
         machine = machine->NextSiblingElement()) {
      const char* code = machine->Attribute("CODE");
      machines.push_back(code ? code : "");
    }
  }
  return true;
}

bool QueryTechnologies(const std::string& szWiMaPrTrHe) {
  OnaAnswer answer;
  if (!answer.Take(TheOnaEntryPoints().TA_GetNoOfCutsList(szWiMaPrTrHe.c_str(), answer.Out(), answer.Length())))
    return false;
  StoreTechnologies(answer.Text(), szWiMaPrTrHe);
  return true;
}

}  // namespace axtech
