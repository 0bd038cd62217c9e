#pragma once
// Composite analysis: the astronomical composites, their terms, the sum of composites and its reports.
