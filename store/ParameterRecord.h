#pragma once

/// The UI description sorts its parameters by style, so these values decide the parameters' indices.
enum ParameterStyle : int {
    kStyleNotGiven = -1,
    kStyleAutomatable = 0,
    kStyleControllable = 1,
    kStyleExternal = 2,
    kStyleOther = 3,
};

/// One entry of the parameter store: a float parameter, or a data entry that carries a block of bytes.
struct ParameterRecord {
    static constexpr int kTextSize = 64;
    static constexpr int kFloatSize = 4;

    int m_nIndex = -1;
    float m_fValue = 0; ///< Plain, in the parameter's unit.
    float m_fMin = 0;
    float m_fMax = 1;
    float m_fStep = 0.1f;                  ///< 0 or less: continuous.
    char m_szName[kTextSize] = {};         ///< What controls link to.
    char m_szFriendlyName[kTextSize] = {}; ///< What the host shows.
    char m_szLabel[kTextSize] = {};        ///< The unit, in UTF-8.
    int m_nStyle = kStyleNotGiven;
    int m_bTrackChanges = 1;
    int m_nSize = kFloatSize; ///< Bytes of the value; any other size makes a data entry.
    int m_nTracks = 0;        ///< Consecutive copies of a multi-track parameter.
    float m_fDefault = 0;
    int m_bChanged = 1;
    float m_fInvRange = 1;   ///< Derived by the store.
    float m_fNumSteps = 100; ///< Derived by the store; 0 when continuous.
    int m_nControl = -1;     ///< The editor's control for this parameter.
    char m_szLocale[32] = "Ansi";
    int m_bUtf8 = 0; ///< The description declared its texts UTF-8.
};

inline constexpr ParameterRecord kDefaultParameterRecord{};
