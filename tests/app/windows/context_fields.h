/*
 * Reports which pointers, guarded pointers and hooks of a plain struct are still empty, by member
 * name. EmptyMembers is where it comes together: MemberNames supplies the names, Members hands
 * over the members themselves, and the two are matched only by position, so both have to keep the
 * declaration order. Members relies on MemberCount, which finds the count at compile time. There
 * are two forms of MemberNames: under clang it parses text gathered at run time through the shared
 * dump_text, elsewhere it cuts the names out of compile-time text. Where a name can't be had, the
 * member's place, counted from 0, stands for it.
 */
#pragma once
// The members of a window's context, read without naming them: a context is a plain struct of
// pointers, hooks and values (no base, every member public), so its members are counted by the
// braces that initialise it and bound one by one; their names come from the compiler's own text
// of a pointer to each member of an object that is declared and never made (with clang, from its
// dump of the struct).

#include <QPointer>

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace context_fields {

// Stands in for any member when the braces are counted.
struct AnyMember {
  // Yields an lvalue, so one conversion serves both kinds of member: a reference member binds to
  // it, and a value member is copied from it. It needs no body because it is only used inside a
  // requires expression, which is checked and not run.
  template <class T>
  constexpr operator T&() const&& noexcept;  // never called
};

// The unnamed parameter only serves to deduce the pack I, whose length is the number of braces to
// try.
template <class T, std::size_t... I>
constexpr bool BracedWith(std::index_sequence<I...>) {
  // The comma drops each index and leaves one AnyMember, so indices 0, 1, 2 ask whether
  // T{AnyMember{}, AnyMember{}, AnyMember{}} is valid. An invalid form makes the requires
  // expression false and is no compile error, which lets MemberCount go on to a smaller number. A
  // C array member would take one brace for each of its elements, so the count holds for structs
  // without them.
  return requires { T{(void(I), AnyMember{})...}; };
}

// The number of members of the plain struct T: the most braces it takes (counted down, since
// a reference member must be given and so a struct with one takes no fewer braces than it).
template <class T, std::size_t N = 48>
constexpr std::size_t MemberCount() {
  // For a struct of three members, 48 down to 4 are turned away as too many initialisers and 3 is
  // the first accepted. Counting up would not do: a struct that can be left partly initialised
  // accepts 1 as well. N == 0 ends the recursion when nothing fits.
  if constexpr (N == 0 || BracedWith<T>(std::make_index_sequence<N>{}))
    return N;
  else
    return MemberCount<T, N - 1>();
}

// Visit(member...) over the members of Object, in their order.
template <class T, class F>
constexpr decltype(auto) Members(T& Object, F&& Visit) {
  // T is deduced as const when a const object comes in, as it does from EmptyMembers; the count is
  // taken on the plain type, so both forms share it.
  constexpr std::size_t n = MemberCount<std::remove_cv_t<T>>();
  // Catches a struct for which no number of braces fits, where the count is 0. One with more than
  // 48 members can still count as 48, since its tail may be left out of the braces; the binding of
  // 48 names then fails to compile, as a structured binding must name every member.
  static_assert(n >= 1 && n <= 48, "a context of 1 to 48 members");
  // A structured binding needs its names written out in the source, hence one branch for each
  // count. The branches not taken must be discarded by if constexpr: with a plain if they would
  // all be compiled, and those with the wrong number of names would be errors.
  if constexpr (n == 1) {
    // Bound by reference in every branch, so the visitor receives the object's own members and not
    // copies; MemberAddresses depends on this, as it takes their addresses.
    auto& [m0] = Object;
    // The visitor's result is passed straight on through decltype(auto), so a visitor may return a
    // value, a reference or nothing.
    return Visit(m0);
  } else if constexpr (n == 2) {
    auto& [m0, m1] = Object;
    return Visit(m0, m1);
  } else if constexpr (n == 3) {
    auto& [m0, m1, m2] = Object;
    return Visit(m0, m1, m2);
  } else if constexpr (n == 4) {
    auto& [m0, m1, m2, m3] = Object;
    return Visit(m0, m1, m2, m3);
  } else if constexpr (n == 5) {
    auto& [m0, m1, m2, m3, m4] = Object;
    return Visit(m0, m1, m2, m3, m4);
  } else if constexpr (n == 6) {
    auto& [m0, m1, m2, m3, m4, m5] = Object;
    return Visit(m0, m1, m2, m3, m4, m5);
  } else if constexpr (n == 7) {
    auto& [m0, m1, m2, m3, m4, m5, m6] = Object;
    return Visit(m0, m1, m2, m3, m4, m5, m6);
  } else if constexpr (n == 8) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7] = Object;
    return Visit(m0, m1, m2, m3, m4, m5, m6, m7);
  } else if constexpr (n == 9) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8] = Object;
    return Visit(m0, m1, m2, m3, m4, m5, m6, m7, m8);
  } else if constexpr (n == 10) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9] = Object;
    return Visit(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9);
  } else if constexpr (n == 11) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10] = Object;
    return Visit(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10);
  } else if constexpr (n == 12) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11] = Object;
    return Visit(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11);
  } else if constexpr (n == 13) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12] = Object;
    return Visit(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12);
  } else if constexpr (n == 14) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13] = Object;
    return Visit(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13);
  } else if constexpr (n == 15) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14] = Object;
    return Visit(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14);
  } else if constexpr (n == 16) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15] = Object;
    return Visit(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15);
  } else if constexpr (n == 17) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16] = Object;
    return Visit(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16);
  } else if constexpr (n == 18) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17] = Object;
    return Visit(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17);
  } else if constexpr (n == 19) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18] = Object;
    return Visit(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18);
  } else if constexpr (n == 20) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19] = Object;
    return Visit(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19);
  } else if constexpr (n == 21) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20] = Object;
    return Visit(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20);
  } else if constexpr (n == 22) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21] = Object;
    return Visit(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21);
  } else if constexpr (n == 23) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22] = Object;
    return Visit(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22);
  } else if constexpr (n == 24) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23] = Object;
    return Visit(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23);
  } else if constexpr (n == 25) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24] = Object;
    return Visit(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24);
  } else if constexpr (n == 26) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25] = Object;
    return Visit(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25);
  } else if constexpr (n == 27) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26] = Object;
    return Visit(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26);
  } else if constexpr (n == 28) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27] = Object;
    return Visit(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27);
  } else if constexpr (n == 29) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28] = Object;
    return Visit(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28);
  } else if constexpr (n == 30) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29] = Object;
    return Visit(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29);
  } else if constexpr (n == 31) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30] = Object;
    return Visit(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30);
  } else if constexpr (n == 32) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31] = Object;
    return Visit(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31);
  } else if constexpr (n == 33) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32] = Object;
    return Visit(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32);
  } else if constexpr (n == 34) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33] = Object;
    return Visit(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33);
  } else if constexpr (n == 35) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34] = Object;
    return Visit(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34);
  } else if constexpr (n == 36) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35] = Object;
    return Visit(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35);
  } else if constexpr (n == 37) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36] = Object;
    return Visit(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36);
  } else if constexpr (n == 38) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37] = Object;
    return Visit(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37);
  } else if constexpr (n == 39) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38] = Object;
    return Visit(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38);
  } else if constexpr (n == 40) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39] = Object;
    return Visit(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39);
  } else if constexpr (n == 41) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40] = Object;
    return Visit(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40);
  } else if constexpr (n == 42) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41] = Object;
    return Visit(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41);
  } else if constexpr (n == 43) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42] = Object;
    return Visit(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42);
  } else if constexpr (n == 44) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43] = Object;
    return Visit(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43);
  } else if constexpr (n == 45) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44] = Object;
    return Visit(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44);
  } else if constexpr (n == 46) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45] = Object;
    return Visit(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45);
  } else if constexpr (n == 47) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46] = Object;
    return Visit(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46);
  } else if constexpr (n == 48) {
    // The last branch agrees with the 48 where MemberCount starts and the 48 that the
    // static_assert allows. To take larger structs, all three have to be raised together.
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47] = Object;
    return Visit(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47);
  }
}

#if defined(__clang__)
// Clang takes no pointer to a member as a template argument: the names are read from its dump of
// the struct, one line "<type> <name> : <value>" per member, those of the members' own members
// indented below them.
inline std::string* dump_text = nullptr;
// Has the shape of printf because __builtin_dump_struct calls it in that way, piece by piece. A
// plain variadic function can't carry a capture, so the text goes out through dump_text.
inline int DumpLine(const char* Format, ...) {
  // A piece longer than 4095 characters is cut by vsnprintf, which still ends it with a zero.
  char line[4096];
  va_list values;
  va_start(values, Format);
  const int n = std::vsnprintf(line, sizeof line, Format, values);
  va_end(values);
  // Outside a MemberNames call dump_text is null and the text is dropped.
  if (dump_text) *dump_text += line;
  return n;
}

// Dumps the object into a local string and then reads the names off its lines. Since dump_text is
// shared and unguarded, two threads must not be in here at once. If no line has the expected form
// the list comes back empty, and EmptyMembers falls back on places.
template <class T>
std::vector<std::string> MemberNames(const T& Object) {
  std::string text;
  dump_text = &text;
  __builtin_dump_struct(&Object, &DumpLine);
  // Cleared at once, as text is local and the pointer would otherwise outlive it.
  dump_text = nullptr;
  std::vector<std::string> names;
  // start stands on the line break before the line to be read. With no line break at all it is
  // npos and the loop is not entered.
  std::size_t start = text.find('\n');  // after the struct's own line
  while (start != std::string::npos && start + 1 < text.size()) {
    // The last line may lack a line break; end is then npos, the rest of the text is taken, and
    // the loop stops after this pass.
    const std::size_t end = text.find('\n', start + 1);
    const std::string line = text.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
    // Moved on before the tests below, because their continue would otherwise read the same line
    // forever.
    start = end;
    // Only lines starting in the first column count. Names of nested members let through here
    // would shift every later name against its member in EmptyMembers.
    if (line.empty() || line[0] == ' ' || line[0] == '}') continue;
    // The first " : " parts the name from the value, so a value that holds the same characters
    // does no harm. A leading space has been ruled out above, so colon is at least 1 and colon - 1
    // below can't wrap round.
    const std::size_t colon = line.find(" : ");
    if (colon == std::string::npos) continue;
    // The name is the last word before the colon, as the type may hold spaces itself. In "int
    // Count : 5" colon is 9 and space is 3, so 5 characters from position 4 give "Count". Without
    // a space the name starts at 0.
    const std::size_t space = line.rfind(' ', colon - 1);
    names.push_back(line.substr(space == std::string::npos ? 0 : space + 1, colon - (space == std::string::npos ? 0 : space + 1)));
  }
  return names;
}
#else
// Only declared, so that addresses can be formed at compile time without constructing a T. Its
// value must not be read, since no definition stands behind it.
template <class T>
extern const T never_made;

// A tuple of pointers to the members in their order, usable as a constant expression.
template <class T>
constexpr auto MemberAddresses() {
  // The lambda takes its arguments by reference; by value, &M would be the address of a parameter
  // and not of the member.
  return Members(never_made<T>, [](const auto&... M) { return std::tuple{&M...}; });
}

// Each address makes its own instantiation, and the compiler writes the template argument into the
// function's text. That text has static storage, so the returned view stays valid.
template <auto Address>
constexpr std::string_view AddressText() {
  return __PRETTY_FUNCTION__;
}

// The member's name in the compiler's text of its address: "(& never_made<X>.X::Name)", after
// "Address = " and before the next ';' or ']'.
constexpr std::string_view LastName(std::string_view Text) {
  // Tied to the parameter name Address in AddressText: if that is renamed, this search has to
  // follow. The 10 is the length of "Address = ".
  const std::size_t at = Text.find("Address = ");
  if (at != std::string_view::npos) Text.remove_prefix(at + 10);
  // Drops whatever the compiler lists after this argument; if neither character is found, the
  // whole text stays.
  Text = Text.substr(0, Text.find_first_of(";]"));
  while (!Text.empty() && (Text.back() == ')' || Text.back() == ' ')) Text.remove_suffix(1);
  // From "(& never_made<X>.X::Name" the last ':' is the one before Name, so "Name" is left. Text
  // without either character is returned as it is.
  const std::size_t last = Text.find_last_of(":.");
  return last == std::string_view::npos ? Text : Text.substr(last + 1);
}

// A struct with a reference member has no constant addresses of its members: its members are
// named by their places ("#3").
template <class T>
concept Nameable = requires { typename std::integral_constant<bool, (MemberAddresses<T>(), true)>; };

template <class T, std::size_t I>
std::string MemberName() {
  // Has to be if constexpr: for a struct that is not Nameable the first return would not compile,
  // as its addresses can't be template arguments.
  if constexpr (Nameable<T>)
    return std::string(LastName(AddressText<std::get<I>(MemberAddresses<T>())>()));
  else
    return "#" + std::to_string(I);
}

// The argument only serves to deduce T and is not read; it keeps the call the same as for the
// clang form.
template <class T>
std::vector<std::string> MemberNames(const T&) {
  // The lambda is called on the spot to turn the count into the pack 0 to count - 1, which puts
  // the names in member order.
  return []<std::size_t... I>(std::index_sequence<I...>) {
    return std::vector<std::string>{MemberName<T, I>()...};
  }(std::make_index_sequence<MemberCount<T>()>{});
}
#endif

// Matches the exact type only, so a const QPointer would count as no match. Empty and the visitor
// in EmptyMembers deduce their types through const references, which strips that const first.
template <class T> struct IsQPointer : std::false_type {};
template <class T> struct IsQPointer<QPointer<T>> : std::true_type {};
// Picks out std::function; a plain function pointer is already covered by std::is_pointer_v in
// Empty.
template <class T> struct IsFunction : std::false_type {};
template <class S> struct IsFunction<std::function<S>> : std::true_type {};

// A pointer, a guarded pointer or a hook that holds nothing.
template <class M>
bool Empty(const M& Member) {
  // if constexpr keeps the ! away from member types that have no such operator. Other members are
  // never reported, so an int of 0 or a false bool doesn't count as empty. A QPointer also turns
  // empty when the object it pointed to has been destroyed.
  if constexpr (std::is_pointer_v<M> || IsQPointer<M>::value || IsFunction<M>::value)
    return !Member;
  else
    return false;
}

// The names of the members of Context that are empty pointers or hooks.
template <class T>
std::vector<std::string> EmptyMembers(const T& Context) {
  // For members A (set), B (a null pointer) and C (an int of 0) the result is just {"B"}, in
  // member order; an empty list means that nothing is missing.
  std::vector<std::string> empty;
  const std::vector<std::string> names = MemberNames(Context);
  std::size_t i = 0;
  // The fold over the comma runs from left to right, and ++i is outside the choice, so i moves on
  // for full members too and stays the member's place. Both arms are cast to void to give the
  // choice one type. The bounds test covers a list of names shorter than the members: the second
  // member is then "#1".
  Members(Context, [&](const auto&... M) {
    ((Empty(M) ? (void)empty.emplace_back(i < names.size() ? names[i] : "#" + std::to_string(i)) : (void)0, ++i), ...);
    // Nobody uses this value; the findings leave through the captured vector.
    return 0;
  });
  return empty;
}

}  // namespace context_fields
