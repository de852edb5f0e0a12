#pragma once
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// What the stand-in ONA library knows: machines, the materials and wires each offers, and the
// technologies of every combination of material, wire, pressure, trim and height.
// The catalogue file format is described in README.md ("The stand-in ONA library").
namespace onasim {

struct Material {
  std::string code;
  std::string name;
};

struct Wire {
  std::string code;
  std::string label;
  std::string diameter;
};

// The technologies of one combination on one machine, kept as the printed TECHNOLOGYLIST
// children, ready to be handed out.
struct Combination {
  std::string material;
  std::string wire;
  std::string pressure;
  std::string trim;
  std::string height;
  std::string technologies;
};

struct Machine {
  std::string code;
  std::vector<Material> materials;
  std::vector<Wire> wires;
  std::vector<Combination> combinations;
  std::unordered_map<std::string, std::size_t> combinationIndex;

  const Material* FindMaterial(const std::string& code) const;
  const Wire* FindWire(const std::string& code) const;
  const Combination* FindCombination(const std::string& material, const std::string& wire,
                                     const std::string& pressure, const std::string& trim,
                                     const std::string& height) const;
};

struct Catalogue {
  std::string versionCode;
  std::string versionDate;
  std::vector<Machine> machines;

  const Machine* FindMachine(const std::string& code) const;
};

// Parses a catalogue text; nothing, with the reason in *error, when it is not a catalogue.
std::optional<Catalogue> ParseCatalogue(const std::string& text, std::string* error);
// Reads and parses a catalogue file.
std::optional<Catalogue> LoadCatalogue(const std::string& path, std::string* error);

}  // namespace onasim
