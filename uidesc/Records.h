#pragma once

#include <string>

/// One control of a template. A bitmap id or an index of -1 means none.
struct ControlRecord {
    int x = 0, y = 0;          ///< In frame pixels, also inside a container.
    int width = 0, height = 0; ///< -1 takes the bitmap's.
    int controlIndex = 0;      ///< The record's position, and its control's tag.
    int parameterIndex = -1;
    int backgroundId = -1;
    int handleId = -1;
    int handleOverId = -1;
    int backgroundOverId = -1;
    int groupPosition = -1; ///< Within the radio group; the parameter's value when this member is chosen.
    int fontSize = -1;
    int containerId = -1;
    int drawMode = 0;
    float alpha = 0;
    float base = 2; ///< Of a logarithmic knob.
    char group[64] = {};
    char name[64] = {};
    char type[64] = {}; ///< The element's name.
    char style[64] = {};
    char buttonText[64] = {};
    char toolTip[255] = {};
    char fgColor[32] = {};
    char bgColor[32] = {};
    bool normalized = false; ///< Set by the editor: the control speaks 0..1, not plain values.
    bool idleUpdate = false; ///< Set by the editor: the control follows the store at idle.
    bool hasToolTip = false;
};

struct ResourceRecord {
    std::string name;
    std::string path;
    std::string type; ///< "BITMAP", "PNG", "CURSOR" or "ICON".
    int id = -1;
};

struct TemplateRecord {
    std::string name;
    std::string background; ///< A resource's name.
    int id = 0;
};
