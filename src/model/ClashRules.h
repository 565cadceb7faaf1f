// Java identifier clash rules: names read from a type library become Java identifiers
// (type, constant, method, parameter and event-property names). These two functions rename
// the ones that the generated code cannot use or keeps for itself, by putting the clash
// prefix (g_strClashPrefix) in front.
#pragma once

#include "Platform.h"

#include <string_view>

// Java keywords, the methods of java.lang.Object, the names the generated proxies use for
// themselves and common java.lang class names get the clash prefix in front; a name that
// then ends in "Proxy" gets the prefix appended as well.
void AvoidJavaNameClash(CString& name);
// True when AvoidJavaNameClash renames the name (given a clash prefix): a name that is not
// can be taken as it is, without a copy to pass through the rule.
bool ClashesWithJava(std::string_view name);

// Method names of controls, whose generated classes derive from an AWT component, that the
// component already has get the clash prefix in front.
void AvoidAwtNameClash(CString& name);
