// Every test of the suite starts from the program state a fresh process has, whichever test ran before it.
#pragma once

namespace testsupport {

// The program-wide state put back to what a fresh process of the suite has
// before its first test: the view and the document settings at their
// defaults, every hook the program installs null (the desktop repaint its
// own), the settings records, the toolkit's tables and flags, the mouse
// tracking, the input state, the drives and the file-fault injections.
// The heap, the graphics device and the fonts are left: a test that needs
// them starts them (document::StartEngineForTool, platform::InitGraph).
// A listener runs it before every test of the binary; a test may call it
// again to start afresh in the middle.
void ResetProgramState();

}  // namespace testsupport
