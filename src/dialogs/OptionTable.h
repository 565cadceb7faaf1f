// The generator options that the dialogs keep, in one table: the settings key of each, the
// generator option it feeds, its control and label, its values in a new options dialog and
// after Defaults, and its place in the order in which the main dialog loads and saves the
// settings and in which a run hands the options to the generator.
#pragma once

#include <vector>

#include "DialogsExport.h"

struct DialogOption {
    enum Kind {
        ClashPrefix,   // the options dialog's edit
        OptionsCheck,  // a check box of the options dialog
        MainCheck,     // the main dialog's own check box (AwtForOcxs)
    };
    Kind kind;
    // The settings key; also the key of COptionValues::checks. "check1025" and "check1042"
    // are the options dialog's own and reach neither the settings nor the generator.
    const char* key;
    int id;  // CDrevikerator::Options; -1 for none
    int control;
    const char* label;  // in the options dialog
    bool initial;       // checked in a new options dialog
    bool defaults;      // checked after the Defaults button
    // Places counted from 1 in the order of each step; 0 when the step leaves it out.
    int loadOrder;
    int saveOrder;
    int passOrder;
};

// Every option: the options dialog's in the order it exchanges its controls, then the main
// dialog's own.
DREVIK_DIALOGS_LOGIC const std::vector<DialogOption>& DialogOptions();
// The options that have a place in the step given by order, in that order.
DREVIK_DIALOGS_LOGIC std::vector<const DialogOption*> DialogOptionsInOrder(int DialogOption::*order);
