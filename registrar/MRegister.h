#pragma once
// Registering the add-in with the development environment, by one of its two
// methods, and removing the registration the other method made:
//
// - the INI method (VB 5.0 and 6.0): the entry "CorvaneRizovar.Connect=3" in
//   the "Add-Ins32" section of "VBADDIN.INI" in the Windows folder;
// - the registry method (VB 6.0 only): the key
//   HKCU "Software\Microsoft\Visual Basic\6.0\Addins\CorvaneRizovar.Connect"
//   with its five values.
//
// The new registration is written, every result checked, before the old one
// is removed: whatever fails, the add-in stays registered somewhere. Runs of
// the program at the same time register one after the other, so the
// registration of the one that finished last remains; a run that waits
// longer than a few seconds for another is told that another registration
// is in progress. Every failure goes through the program's handler
// `goErrorHandler`, once the other runs may go on, and names what failed (the
// INI file, the registry key or store, the lock's file) and the reason; a
// failure to remove the other registration also says what is registered.

namespace MRegister {

// Each is True when the add-in is now registered by its method and no longer
// by the other; False when a step failed, whatever the user chose then.
bool RegisterVB5();
bool RegisterVB6();

} // namespace MRegister
