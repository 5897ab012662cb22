#pragma once
// The user object's part of the client's start-up.

class CBizFABase;
class CGuiDataPool;
class CZELFinace;

// The user-object maker the system hooks take: the user object of the set
// just opened by `finace`.
CBizFABase* MakeZelUser(CZELFinace* finace);

// Makes the system build a CZELUser for every set it opens (the other
// system hooks stay as registered) and makes the user object publish its
// lists into `pool` (null: it publishes nothing). Called once by the
// client's start-up, after the pool is built and before the system object
// starts; `pool` must outlive every user object.
void RegisterZelUserAtStartup(CGuiDataPool* pool);

// The end_user_session hook of the user objects MakeZelUser makes: closes
// the open bill book and logs the user out, so that the object can stop.
void EndZelUserSession(CBizFABase* user);
