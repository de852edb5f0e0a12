/*
 * Holds the fixed material tables by machine family; each is built once on first use and returned
 * by reference.
 */
#include "material_fallback.h"

namespace axtech {

const NameMap& MatMapAF() {
  static const NameMap table{{0, "Steel"},    {1, "Copper"},           {2, "Graphite"},
                             {3, "Aluminium"}, {4, "Tungsten Carbide"}, {5, "Titanium"},
                             {6, "Multicrystalline Diamond"}};
  return table;
}

const NameMap& MatMapAE() { return MatMapAF(); }

const NameMap& MatMapAV() {
  // AV is AF plus keys 9 to 11; keys 7 and 8 stay absent.
  static const NameMap table = [] {
    NameMap av = MatMapAF();
    av[9] = "Conductive Ceramic";
    av[10] = "Ceramic Matrix Composit";
    av[11] = "Brass";
    return av;
  }();
  return table;
}

const NameMap& FallbackMaterials(const std::string& machineModel) {
  // Checked in this order, so a model text naming neither family gets AV.
  if (machineModel.find("ONA_AF") != std::string::npos) return MatMapAF();
  if (machineModel.find("ONA_AE") != std::string::npos) return MatMapAE();
  return MatMapAV();
}

}  // namespace axtech
