#pragma once
// The windows a page group and a page tab refer to in memory: made by the
// window layer on first use, never stored.

class CDlgBase;
class CSkinTabCtrl;
