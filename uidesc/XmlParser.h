#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store/ParameterRecord.h"
#include "uidesc/ExpatWrapper.h"
#include "uidesc/Records.h"

/// Reads the UI description into records; docs/ui-description.md has the format.
///
/// Every load goes into one XML stream, inside a root element that stays open for the reader's life. Parameters,
/// resources and templates persist from load to load and are matched by name; controls are read afresh.
class XmlParser : public ExpatWrapper {
public:
    XmlParser();
    ~XmlParser() override;

    /// Reads one load, up to its end or its first NUL. An XML error throws std::runtime_error, keeps
    /// the records read so far, and fails every later load too.
    void parse(std::string_view description);

    // A copy stops at the end of its list.
    int getParameterCount() const { return static_cast<int>(m_parameters.size()); }
    void copyParameters(ParameterRecord* destination, int count) const;
    int getControlCount() const { return static_cast<int>(m_controls.size()); }
    void copyControls(ControlRecord* destination, int count) const;
    int getResourceCount() const { return static_cast<int>(m_resources.size()); }
    void copyResourceIds(int* destination, int count) const;
    /// Of the last template that named a background; -1 when that names no resource.
    int getBackgroundResourceId() const;

    /// Replaces the two-character escapes in the record's tooltip by their Windows-1252 bytes.
    static void decodeToolTip(ControlRecord& record);

private:
    void startElement(const char* name, const char** attributes) override;
    void endElement(const char* name) override;

    bool feed(std::string_view chunk, bool isFinal);

    void readEncoding(const char** attributes);
    void readParameter(const char** attributes);
    void readResource(std::string_view element, const char** attributes);
    void readTemplate(const char** attributes);
    void readControl(std::string_view element, const char** attributes);
    void readControlAttribute(ControlRecord& record, std::string_view name, std::string_view value) const;
    void storeParameter(const ParameterRecord& record);
    void numberParameters();
    void linkParameter(int position, int controlIndex);

    // Each answers the position of the first exact match, or -1.
    int findParameter(std::string_view name) const;
    int findResource(std::string_view name) const;
    int findTemplate(std::string_view name) const;
    int findControl(std::string_view name) const;
    int countGroupControls(std::string_view group) const;
    int resourceId(std::string_view name) const;

    std::string m_background;
    std::vector<std::string> m_elementStack; ///< The open elements, outermost first.
    std::vector<ControlRecord> m_controls;
    std::vector<ParameterRecord> m_parameters;
    std::vector<ResourceRecord> m_resources;
    std::vector<TemplateRecord> m_templates;
    ParameterRecord m_defaultParameter = kDefaultParameterRecord;
    int m_nContainerId = -1;
    int m_nContainerCount = 0; ///< Over all loads.
};
