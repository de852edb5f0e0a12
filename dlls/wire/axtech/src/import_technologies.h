#pragma once

// The database pass of the import run: empties table Technology and fills it with every
// technology ONA's library has for the machines and the translation lists' combinations.
// The whole pass is one transaction, committed at its end (also when a failure ends it early),
// so a process that dies in the middle leaves the previous table as it was.
// False when the database cannot be opened or emptied, or a database failure stopped the pass.
bool ImportTechnologies();
