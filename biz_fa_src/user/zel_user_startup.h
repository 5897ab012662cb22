#pragma once
// The user object's part of the client's start-up.

class CGuiDataPool;

// Makes the system build a CZELUser for every set it opens (the other
// system hooks stay as registered) and makes the user object publish its
// lists into `pool` (null: it publishes nothing). Called once by the
// client's start-up, after the pool is built and before the system object
// starts; `pool` must outlive every user object.
void RegisterZelUserAtStartup(CGuiDataPool* pool);
