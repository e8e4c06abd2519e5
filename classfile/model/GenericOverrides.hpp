// Methods that an interface overrides only through the type arguments it gives a generic
// supertype, with parameters other than those of the method it overrides: Rank extends
// Comparable<Rank> and declares int compareTo(Rank), which overrides compareTo(T), erased
// compareTo(Object). A class file of Java 8 or later holds a bridge beside such a method; one of
// an older version cannot, and a class that implements the interface must bridge the erased
// descriptor to the narrowed one itself, as javac does for the classes it compiles.
//
// The overriding is read as javac decides it: from the generic Signature attributes of the
// interface and of its supertypes. The supertype's type arguments, carried down through every
// level, are put in for its type variables in the overridden method's parameters, and the
// erasure of the result, the method's own type variables erased to their bounds, must give the
// overriding method's parameters: Mapper<String>'s <R> R map(T, R) is overridden by
// <R> R map(String, R), and map(Object, Object) is bridged to it. A generic method overrides
// only one with the same type parameters (as many, with the same bounds); one that is not
// generic may override a generic one by its erasure. A raw supertype or a class file without
// Signature attributes bridges nothing.
//
// The class that implements or extends the type is decided as javac decides a class whose
// methods are not generic, as C++ members are not: One<String>'s T f(T) beside a redeclaration
// <R> String f(String), which does not override it, is overridden by the class's one
// f(String), and f(Object) is bridged to it. So for a generic superclass: PutBase<String>'s
// abstract put(T) beside its own put(String) is overridden by a subclass's put(String), and
// javac bridges put(Object) to it in that subclass, whatever bridge the classes above hold
// (theirs call the put(String) they inherit, not the subclass's).
#pragma once
#include <map>
#include <string>

#include "ClassFileLoader.hpp"

// For the type internalName and its supertypes, loaded through the class path: the key (name
// immediately followed by descriptor) of each instance method of a superinterface that an
// interface of the hierarchy overrides with other parameters, or of a generic supertype that a
// class writing each method of the hierarchy without type parameters overrides so, mapped to
// the key of the method that overrides it last (Object.f(Object) <- Number.f(Number) <- Integer.f(Integer) maps both
// to f(Integer)). Both methods return alike: nothing, the same primitive type, or references.
// What the loads met is added to problems; a type that cannot be loaded adds nothing.
std::map<std::string, std::string> genericOverrides(const std::string& internalName, ClassLoadProblems& problems);

