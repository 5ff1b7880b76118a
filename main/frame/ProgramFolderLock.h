#pragma once
// One main program per program folder: two programs on one folder would both append to its
// history table and rewrite its mirror. The lock file lies in the program folder.
#include <string>

#include "platform/FolderLock.h"

// The lock file: program folder + the program file's name with ".lock".
std::string ProgramFolderLockFileName();
// The message of a start that finds the folder in use, in the language the settings choose.
std::string ProgramAlreadyRunningText();
// The message of a start whose lock file is a link (IsLink), no plain file (NotAFile) or
// cannot be locked (Failed): the file's name, then why this start ends.
std::string ProgramLockRefusedText(TFolderLock::Result why, const std::string& lockFile);
// Takes the folder's lock for this run. False when another program holds it, or when the lock
// file is a link, no plain file or cannot be locked: the user has been told in one box and this
// start must end, with a non-zero exit code, without touching anything. A read-only folder,
// where no lock file can be made and nothing can be written, does not keep the program from
// running.
bool TakeProgramFolderLock(TFolderLock& lock);
