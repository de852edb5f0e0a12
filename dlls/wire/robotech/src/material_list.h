#pragma once
#include <map>
#include <string>

// Material naming of the Fanuc technology database: nine built-in database names by material
// number, and the host's material list file that gives them the names the user sees.
namespace robotech {

// The built-in database name of a material number (1 to 9), else empty.
std::string DatabaseMaterialName(int number);

class MaterialList {
 public:
  // Reads "<folder>matl<suffix>.lst" after emptying the list; a missing file leaves it empty.
  // A suffix with a folder separator or ".." is refused with a message and nothing is read.
  void LoadMaterialList(const std::string& folder, const std::string& suffix);
  // Replaces the list with the lines of a material list text.
  void ReadText(const std::string& text);

  // The list's name for the number, else the built-in name, else empty.
  std::string DisplayMaterialName(int number) const;
  // The first number (in number order) whose list name equals the name exactly, else the
  // number of the equal built-in name, else 0.
  int MaterialNumberOf(const std::string& name) const;

  // Database name -> shown name, and back.
  std::string ShownName(const std::string& databaseName) const;
  std::string DatabaseNameOf(const std::string& shownName) const;

  const std::map<int, std::string>& Entries() const { return names_; }

 private:
  std::map<int, std::string> names_;
};

}  // namespace robotech
