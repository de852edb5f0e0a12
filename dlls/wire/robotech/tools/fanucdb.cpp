// fanucdb: builds a Fanuc technology database (table [Standard]) from a comma-separated table.
#include <iostream>
#include <string>

#include "fanuc_database_builder.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: fanucdb SOURCE.csv TARGET.mdb\n"
                 "builds the Fanuc technology database TARGET from the table in SOURCE\n";
    return 2;
  }
  std::string error;
  if (!robotech::BuildFanucDatabase(argv[1], argv[2], &error)) {
    std::cerr << "fanucdb: " << error << "\n";
    return 2;
  }
  return 0;
}
