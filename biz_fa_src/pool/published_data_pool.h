#pragma once
// The pool every business object publishes into: set by the window side at
// start-up (null: nothing is published). One per process.

class CGuiDataPool;

void SetPublishedDataPool(CGuiDataPool* pool);
CGuiDataPool* GetPublishedDataPool();
