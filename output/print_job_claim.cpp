#include "print_job_claim.h"

namespace {

// Jobs start and end on the user-interface thread only.
bool g_printing = false;

}  // namespace

PrintJobClaim::PrintJobClaim() : held_(!g_printing) { g_printing = true; }

PrintJobClaim::~PrintJobClaim() {
  if (held_) g_printing = false;
}

bool PrintJobClaim::Taken() { return g_printing; }
