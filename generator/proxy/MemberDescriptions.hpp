// The wizard's one-line descriptions of a class's members: Java-like declaration text (with
// the modifiers first, so that the lists sort by them) mapped to the member it describes. Each
// operation clears its map first; of two members with one text the later in set order stays.
#pragma once
#include "ClassModel.hpp"

#include <map>
#include <string>

void describeMethods(const ClassModel& model, std::map<std::string, MethodInfo>& out);
void describeNativeMethods(const ClassModel& model, std::map<std::string, MethodInfo>& out);
void describeConstructors(const ClassModel& model, std::map<std::string, MethodInfo>& out);
// The fields that are not constant fields and whose names hold no "$".
void describeFields(const ClassModel& model, std::map<std::string, FieldInfo>& out);
// The usable constants (the value is not shown).
void describeConstants(const ClassModel& model, std::map<std::string, FieldInfo>& out);
