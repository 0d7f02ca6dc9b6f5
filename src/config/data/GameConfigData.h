/*
 * Holds five page addresses and a shared switch record, each behind a getter and a setter. Nothing
 * is checked or filled in: the addresses start empty and the switch record null until they are
 * set.
 */
#pragma once
// Web-page addresses and feature switches of the version answer.

#include <memory>
#include <string>

#include "config/data/ServerRecords.h"

namespace Client {

class GameConfigData {
 public:
  // The getters return references into this object, so they show later changes and must not
  // outlive it.
  const std::string& BianChengApiH5PayUrl() const { return m_BianChengApiH5PayUrl; }
  void set_BianChengApiH5PayUrl(const std::string& v) { m_BianChengApiH5PayUrl = v; }
  const std::string& BianChengApiH5CodeMatchUrl() const { return m_BianChengApiH5CodeMatchUrl; }
  void set_BianChengApiH5CodeMatchUrl(const std::string& v) { m_BianChengApiH5CodeMatchUrl = v; }
  const std::string& BianChengApiH5WorkPreviewUrl() const { return m_BianChengApiH5WorkPreviewUrl; }
  void set_BianChengApiH5WorkPreviewUrl(const std::string& v) { m_BianChengApiH5WorkPreviewUrl = v; }
  const std::string& BianChengApiH5IdeUrl() const { return m_BianChengApiH5IdeUrl; }
  void set_BianChengApiH5IdeUrl(const std::string& v) { m_BianChengApiH5IdeUrl = v; }
  const std::string& BianChengAPIH5LoadingUrl() const { return m_BianChengAPIH5LoadingUrl; }
  void set_BianChengAPIH5LoadingUrl(const std::string& v) { m_BianChengAPIH5LoadingUrl = v; }
  // The getter has the same name as the record's class and hides it in this scope, hence the
  // Client:: prefix on the type.
  const std::shared_ptr<Client::SwitchInfoData>& SwitchInfoData() const { return m_SwitchInfoData; }
  // Ownership is shared with the caller, and null is accepted.
  void set_SwitchInfoData(std::shared_ptr<Client::SwitchInfoData> v) { m_SwitchInfoData = std::move(v); }

 private:
  std::string m_BianChengApiH5PayUrl;
  std::string m_BianChengApiH5CodeMatchUrl;
  std::string m_BianChengApiH5WorkPreviewUrl;
  std::string m_BianChengApiH5IdeUrl;
  std::string m_BianChengAPIH5LoadingUrl;
  std::shared_ptr<Client::SwitchInfoData> m_SwitchInfoData;
};

}  // namespace Client
