#pragma once
// The toolkit's own texts (standard buttons, print preview, file and colour dialogs) in the
// program's language: German loads the toolkit's German translations that the system ships,
// English takes them away again. Each of the three programs calls it whenever its language is
// set.

// False when German was asked for and the toolkit's German translations could not be loaded:
// the toolkit's texts then stay English.
bool UseToolkitLanguage(bool german);
