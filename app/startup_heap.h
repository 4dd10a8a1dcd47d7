#pragma once

namespace vantor {

// Readies the heap for start-up, which allocates some tens of megabytes in
// small steps: the heap grows in one large step, and that memory is offered
// to the kernel for huge pages. On virtual machines every page fault and
// every growth of the heap is expensive; together they cost about a quarter
// of the time to the first frame. Call it first thing in main().
void prepareStartupHeap();

} // namespace vantor
