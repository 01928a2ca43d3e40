#pragma once
// One print job at a time. A job prints on the user-interface thread and keeps the program's
// windows served while it goes, so another window (the Batch Print sheet, an image window, the
// shell's print request) could start a second job inside the first one; the second job's
// progress window would clear the shared cancel flag and the first job's Cancel would be lost.
// A job claims printing while it prints, and a print asked for meanwhile is refused.

// What the refused print tells the user.
constexpr char kPrintJobRunningText[] = "A print job is already running.\nPrint again when it has ended.";

class PrintJobClaim {
 public:
  PrintJobClaim();
  ~PrintJobClaim();
  PrintJobClaim(const PrintJobClaim&) = delete;
  PrintJobClaim& operator=(const PrintJobClaim&) = delete;

  // False when another job held the claim already: this one must not print.
  bool Held() const { return held_; }
  // True while a job prints.
  static bool Taken();

 private:
  bool held_;
};
