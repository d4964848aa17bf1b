// The text form of a stored layout: a tree of named objects, each with its
// class, its properties in stored order and the objects it contains.
//
//   object Form1: TForm1
//     Caption = 'Eckenrichter'
//     Font.Height = -11
//     BorderIcons = [biSystemMenu]
//     object AlgorythmComboBox: TComboBox
//       Items.Strings = (
//         'Bilineare Interpolation'
//         'Baryzentrische Koordinatentransformation')
//       OnChange = AlgorythmComboBoxChange
//     end
//   end
//
// Values: integers, True/False, names, strings in single quotes (a quote
// doubled inside; #228 for a character by its code; joined by adjacency or by
// "+" at the end of a line), sets in brackets and lists of strings in
// parentheses. Strings are UTF-8 and hold no NUL. Text may start with a
// UTF-8 byte-order mark; lines end in LF, CR LF or CR. Reading includes no
// Windows header.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/layout_binding.h"

struct TLayoutProperty {
    std::string Name;  // dotted for a part of a property: "Font.Height"
    TLayoutValue Value;
    int Line = 0;
};

struct TLayoutObject {
    std::string Name;
    std::string ClassName;
    int Line = 0;
    std::vector<TLayoutProperty> Properties;
    std::vector<TLayoutObject> Children;

    TLayoutObject() = default;
    TLayoutObject(const TLayoutObject&) = default;
    TLayoutObject(TLayoutObject&&) = default;
    TLayoutObject& operator=(const TLayoutObject&) = default;
    TLayoutObject& operator=(TLayoutObject&&) = default;
    // Frees the tree level by level, so that no depth of nesting, however
    // the tree was built, can exhaust the stack.
    ~TLayoutObject();
};

// Far above any real form, and small enough that every recursion over a
// layout (reading, loading, the windows of nested controls) stays shallow
// on a 1 MiB stack. The limits also keep line numbers within an int and
// loading, whose name checks are linear per component, quick.
constexpr int MaxLayoutDepth = 100;         // the root is at depth 1
constexpr int MaxLayoutObjects = 10000;     // the root included
constexpr size_t MaxLayoutBytes = 1 << 20;  // of text

// The one object the text holds. Throws ELayoutError, naming the line, for
// anything that is not a well-formed layout or exceeds the limits above.
TLayoutObject ReadLayout(std::string_view Text);
