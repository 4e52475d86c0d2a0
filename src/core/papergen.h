// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Draws a fresh exam paper for one vehicle class (0..5) into testciles, replacing the
// paper of the previous exam: chapter by chapter, in testsetup order, that chapter's
// count of distinct questions at random, numbered 1.. across the whole paper.
// The paper is written in one transaction, so it appears whole or not at all. Yields
// false, with the reason in *error, when the paper could not be written.
bool GenerateExamPaper(int vehicleClass, QString *error = nullptr);

// The most questions one paper holds (the exam's answer grid has 100 cells).
inline constexpr int MaxPaperQuestions = 100;
