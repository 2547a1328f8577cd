#pragma once
// Process-wide settings made once at start-up, before any window.
class QObject;

namespace tess {

// Application name (the program folder is named after it) and version; needs no display.
void setApplicationIdentity();

// The identity, the icon, and the Chinese desktop: locale, Qt's translations and the font
// substitutions.
void setUpApplication();

// A termination request (SIGTERM, SIGINT, SIGHUP) closes `window` as the exit command would,
// on the user-interface thread. A program too busy to take it up within ten seconds, or
// asked twice, ends at once as the signal ends a program.
void closeOnTerminationSignal(QObject* window);

}  // namespace tess
