#pragma once
#include <string>

#include "name_map.h"

namespace axtech {

// The fixed material tables the dialog uses when the host's material list yields nothing.
const NameMap& MatMapAF();
const NameMap& MatMapAE();
const NameMap& MatMapAV();
// The table for a machine model text: AF when it names ONA_AF, else AE for ONA_AE, else AV.
const NameMap& FallbackMaterials(const std::string& machineModel);

}  // namespace axtech
