#pragma once

#include "sentrel/statements.h"

// The library's one exported function: run_sentrel below on the security server
// of the settings, through the Oracle stand-in. The original followed the Windows
// stdcall convention; this platform has only the C convention, and the name is
// exported undecorated.
extern "C" __attribute__((visibility("default"))) unsigned char
sentrel(char *operation, char *server_name, char *user_name, char *password_text, char *result_text);

namespace libsentrel {

// The work of the library's exported function: five zero-terminated GBK texts,
// the operation ("verify", "PassWorD" or "LOGIN"), the server name, the login
// name or staff number, the password (a buffer of at least 100 bytes that
// receives it for "verify") and a buffer of at least 400 bytes for the message.
// Answers 1 (true) or 0 (false). Each call reads the settings from
// settingsPath(), connects to the security account through connector, runs one
// operation and disconnects.
unsigned char run_sentrel(const char *operation, const char *server_name, const char *user_name,
                          char *password_text, char *result_text, const Connector &connector);

} // namespace libsentrel
