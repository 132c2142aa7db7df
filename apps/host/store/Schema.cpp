#include "store/Schema.h"

namespace schema {

const std::vector<Migration>& Migrations() {
    static const std::vector<Migration> migrations = {
        // 1: patients, the settings they last trained with, their sessions
        // with the whole results record.
        {1,
         {
             "CREATE TABLE patients ("
             " id INTEGER PRIMARY KEY,"
             " name TEXT NOT NULL COLLATE NOCASE UNIQUE,"
             " archived INTEGER NOT NULL DEFAULT 0,"
             " created TEXT NOT NULL)",
             "CREATE TABLE patient_settings ("
             " patient_id INTEGER NOT NULL REFERENCES patients(id),"
             " name TEXT NOT NULL,"
             " value TEXT NOT NULL,"
             " PRIMARY KEY (patient_id, name))",
             "CREATE TABLE sessions ("
             " id INTEGER PRIMARY KEY,"
             " patient_id INTEGER NOT NULL REFERENCES patients(id),"
             " number INTEGER NOT NULL,"
             " started TEXT NOT NULL,"
             " ended TEXT NOT NULL,"
             " return_value INTEGER NOT NULL,"
             " failure TEXT NOT NULL DEFAULT '',"
             " has_results INTEGER NOT NULL,"
             " DateTime REAL, CzasPracy REAL, PauseTime REAL,"
             " HostValue1 INTEGER, HostValue2 INTEGER, LevelStart INTEGER, LevelStop INTEGER,"
             " Correct INTEGER, Incorrect INTEGER, Total INTEGER, TimeExp INTEGER,"
             " PausesAvg INTEGER, Replays INTEGER, CorrectionsAvg INTEGER,"
             " Score REAL, ReactionMin REAL, ReactionMax REAL, ReactionMean REAL,"
             " Script TEXT, Props TEXT, Completion REAL, UserClosed INTEGER)",
             "CREATE INDEX sessions_by_patient ON sessions(patient_id, number)",
         }},
        // 2: one database serves every module of the suite: sessions and
        // settings say which module they belong to (the earlier ones all
        // came from this exercise).
        {2,
         {
             "ALTER TABLE sessions ADD COLUMN module TEXT NOT NULL DEFAULT 'Kwelmor'",
             "CREATE TABLE patient_module_settings ("
             " patient_id INTEGER NOT NULL REFERENCES patients(id),"
             " module TEXT NOT NULL,"
             " name TEXT NOT NULL,"
             " value TEXT NOT NULL,"
             " PRIMARY KEY (patient_id, module, name))",
             "INSERT INTO patient_module_settings (patient_id, module, name, value)"
             " SELECT patient_id, 'Kwelmor', name, value FROM patient_settings",
             "DROP TABLE patient_settings",
         }},
    };
    return migrations;
}

}  // namespace schema
