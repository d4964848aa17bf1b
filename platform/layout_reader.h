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
// parentheses. Strings are UTF-8. Reading includes no Windows header.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/layout_binding.h"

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
};

// The one object the text holds. Throws ELayoutError, naming the line, for
// anything that is not a well-formed layout.
TLayoutObject ReadLayout(std::string_view Text);
