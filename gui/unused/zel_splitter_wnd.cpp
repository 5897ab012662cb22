/*
 * Sets six inherited metrics at construction, the same across and down.
 */
#include "gui/unused/zel_splitter_wnd.h"

CZELSplitterWnd::CZELSplitterWnd() {
  m_cxSplitter = m_cySplitter = 4;
  m_cxBorderShare = m_cyBorderShare = 0;
  m_cxSplitterGap = m_cySplitterGap = 1;
}
