#pragma once

// Start-up steps of the registry. They decide what the user sees; the data
// modules they call only report.

// Makes sure the default musician with this office code exists. When it
// cannot be created the error is shown, the program is asked to end and
// SilentAbort is thrown.
void garanteMusicoPadrao(int codKemoMusico);
