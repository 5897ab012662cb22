#pragma once
// The type of the in-memory callback member of the test record Shapes.

using ShapeCallback = void (*)(int);
