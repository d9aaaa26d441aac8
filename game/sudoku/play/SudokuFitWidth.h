#pragma once
// Keeps a page's content at its designed width on screens narrower than that (tall phones):
// the element is given the designed width and the parent's height in its own units, and is
// scaled down as a whole so that it fills its parent exactly. On wider screens it simply
// fills its parent.

#include "engine/core/Component.h"

class SudokuFitWidth : public engine::Component {
public:
    float m_designWidth = 640;

    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }
    void Fit();
    static void RegisterComponent();
};
