/*
 * Copies the keys of the course, lesson, section, prize and reminder nodes into the fields of
 * their records. ContractData::Parse calls these ReadKeys under its guard, and the type of the
 * field chooses the reader. Records nest through their list fields: a LessonData holds
 * LessonStructs, which hold LessonSections. The order of the lines matters when a value is
 * refused, since the keys after it are then not read.
 */
#include "net/answers/CourseAnswers.h"

namespace Client {

// ---- records ----

void CourseStruct::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "courseId", courseId);
  MJson::Parse(jd, "courseName", courseName);
  MJson::Parse(jd, "courseImage", courseImage);
  MJson::Parse(jd, "stage", stage);
  MJson::Parse(jd, "lessonNum", lessonNum);
  MJson::Parse(jd, "status", status);
  // An int32_t, while isSelect below is a bool; a value refused here leaves productType at 0 and
  // isSelect at false.
  MJson::Parse(jd, "isBuy", isBuy);
  MJson::Parse(jd, "productType", productType);
  MJson::Parse(jd, "isSelect", isSelect);
}

void CourseData::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "currentCourseId", currentCourseId);
  // The three lists are separate keys, and one that is absent stays null. Items() turns that null
  // into an empty list for a loop.
  MJson::Parse(jd, "formalCourseList", formalCourseList);
  MJson::Parse(jd, "experienceCourseList", experienceCourseList);
  MJson::Parse(jd, "courseList", courseList);
}

void LessonSection::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "sectionId", sectionId);
  MJson::Parse(jd, "sectionNum", sectionNum);
  MJson::Parse(jd, "sectionStatus", sectionStatus);
  MJson::Parse(jd, "isChallenge", isChallenge);
}

void LessonStruct::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "lessonId", lessonId);
  MJson::Parse(jd, "lessonName", lessonName);
  MJson::Parse(jd, "brief", brief);
  MJson::Parse(jd, "lessonNum", lessonNum);
  MJson::Parse(jd, "startTime", startTime);
  MJson::Parse(jd, "isStart", isStart);
  MJson::Parse(jd, "isAllFinish", isAllFinish);
  MJson::Parse(jd, "sections", sections);
  // The text is stored whole and not split here: "1,3" stays one string that marks sections 1 and
  // 3.
  MJson::Parse(jd, "starSectionNumList", starSectionNumList);
  MJson::Parse(jd, "isSelect", isSelect);
}

void StarPrizeData::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "coursePrizeId", coursePrizeId);
  MJson::Parse(jd, "prizeName", prizeName);
  MJson::Parse(jd, "index", index);
  MJson::Parse(jd, "prizeNum", prizeNum);
  MJson::Parse(jd, "prizeDetail", prizeDetail);
  MJson::Parse(jd, "prizeImage", prizeImage);
  MJson::Parse(jd, "prizeType", prizeType);
  MJson::Parse(jd, "prizeId", prizeId);
  MJson::Parse(jd, "starCondition", starCondition);
  MJson::Parse(jd, "isAccept", isAccept);
  MJson::Parse(jd, "needAddress", needAddress);
}

void LessonData::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "currentLessonId", currentLessonId);
  MJson::Parse(jd, "havenStarNum", havenStarNum);
  MJson::Parse(jd, "totalStarNum", totalStarNum);
  // The star counts are read before both lists, so they stay usable when a list is refused.
  MJson::Parse(jd, "lessons", lessons);
  MJson::Parse(jd, "starPrizeList", starPrizeList);
}

void LessonSectionData::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "isChallenge", isChallenge);
  MJson::Parse(jd, "isClockin", isClockin);
  MJson::Parse(jd, "sectionId", sectionId);
  MJson::Parse(jd, "sectionImage", sectionImage);
  MJson::Parse(jd, "sectionName", sectionName);
  MJson::Parse(jd, "sectionNum", sectionNum);
  MJson::Parse(jd, "videoTime", videoTime);
  MJson::Parse(jd, "videoUrl", videoUrl);
  // Stored as it came, still enciphered; whoever plays the video has to decipher it first.
  MJson::Parse(jd, "videoUrl2", videoUrl2);
  MJson::Parse(jd, "workCover", workCover);
  MJson::Parse(jd, "qcodeUrl", qcodeUrl);
  // Read last, so a 0 stands both for no homework work yet and for a reading that an earlier key
  // ended.
  MJson::Parse(jd, "workId", workId);
}

void GetConfData::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "backgroundImage", backgroundImage);
  MJson::Parse(jd, "decorateImage", decorateImage);
  MJson::Parse(jd, "endTime", endTime);
  MJson::Parse(jd, "lessonId", lessonId);
  MJson::Parse(jd, "startTime", startTime);
}

void GetSectionListData::ReadKeys(const JsonNode* jd) {
  // With the list first, a refused list leaves the lesson's id, name and times at their initial
  // values too.
  MJson::Parse(jd, "sections", sections);
  MJson::Parse(jd, "lessonId", lessonId);
  MJson::Parse(jd, "lessonName", lessonName);
  MJson::Parse(jd, "lessonNum", lessonNum);
  MJson::Parse(jd, "lessonStartTime", lessonStartTime);
  MJson::Parse(jd, "currentSectionId", currentSectionId);
  MJson::Parse(jd, "isStart", isStart);
}

void RemindListData::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "id", id);
  MJson::Parse(jd, "title", title);
  MJson::Parse(jd, "remindType", remindType);
  MJson::Parse(jd, "image", image);
  MJson::Parse(jd, "jumpType", jumpType);
  MJson::Parse(jd, "jumpUrl", jumpUrl);
  MJson::Parse(jd, "jumpId", jumpId);
  MJson::Parse(jd, "jumpPlat", jumpPlat);
  MJson::Parse(jd, "drift", drift);
  MJson::Parse(jd, "jumpPlatId", jumpPlatId);
  MJson::Parse(jd, "littleAppUserName", littleAppUserName);
  // Both class times are integers here, unlike the lesson times above, which are texts.
  MJson::Parse(jd, "classEndTime", classEndTime);
  MJson::Parse(jd, "classStarTime", classStarTime);
}

}  // namespace Client
