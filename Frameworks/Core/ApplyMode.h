#pragma once
// Where a value change comes from; it decides whether the value is stored in
// the current program, sent to the engine, sent to the editor, and whether
// the editor's preset menus follow.

enum ApplyMode {
    PARAM_FROM_HOST = 0,        // host setParameter: stored, engine, editor
    APPLY_ON_ATTACH = 1,        // first application at attach: engine, editor, menus
    APPLY_HOST_CHUNK = 2,       // program from a host chunk: engine, editor, menus
    APPLY_REFRESH = 3,          // re-send of the current program: engine, editor
    PARAM_FROM_EDITOR = 4,      // a control moved: stored, engine
    APPLY_PROGRAM_SELECTED = 5, // program chosen by index: engine, editor, menus
    APPLY_DSP_ONLY = 6,         // re-send after a sample-rate change: engine
};
