/*
 * Moves staged text into the mapped file; the stage empties even when a write fails.
 */
#include "host/xml/xml_output.h"

#include "base/mapped/map_file_writer.h"

void CXmlOutput::WriteOut() {
  if (!failed_ && !text_.empty() && !writer_->Write(text_.data(), text_.size())) failed_ = true;
  text_.clear();
}

bool CXmlOutput::Finish() {
  if (writer_ != nullptr) WriteOut();
  return !failed_;
}
